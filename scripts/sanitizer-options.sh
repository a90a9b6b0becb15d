# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: how the sanitizers
# report. No suppression file: the one exemption, the leak check of the window
# program (system libraries), is compiled into it (sanitize/).
export ASAN_OPTIONS="strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
