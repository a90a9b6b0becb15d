#!/usr/bin/env bash
# Runs every fuzz harness of fuzz/ for a bounded time, from its seed corpus
# (fuzz/corpus/NAME/, never written to: new inputs go to a scratch folder).
# Prints, per harness, the executions run and the result; a crash, or a run
# that ends in a way the game cannot end, leaves its input in
# BUILD/fuzz-crashes/ and fails the run. The harnesses run side by side, as
# many as there are cores (RUXA_FUZZ_JOBS). The harnesses are built by
# scripts/sanitize.sh (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer).
#
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]     (default: 20, all)
#
# SECONDS is the average: the harnesses that run the whole game (a thousand
# inputs or two in 20 s of a core) get one and a half times it, the quick
# readers' harnesses (tens of thousands of inputs in that time) half of it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${RUXA_ASAN_BUILD:-$here/build-asan}"
seconds="${1:-20}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in "$here"/fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi
source "$here/scripts/sanitizer-options.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-crashes"
for name in "${names[@]}"; do
  [ -x "$build/fuzz/fuzz_$name" ] || { echo "no $build/fuzz/fuzz_$name: run scripts/sanitize.sh --build first" >&2; exit 1; }
done

whole_game=" closing_text palette play saved_game "
# One harness: its result line, and its status.
fuzz_one() {
  local name="$1" harness="$build/fuzz/fuzz_$1" log="$scratch/$1.log" runs time=$((seconds / 2))
  if [[ "$whole_game" == *" $name "* ]]; then time=$((seconds * 3 / 2)); fi
  [ "$time" -ge 1 ] || time=1
  mkdir -p "$scratch/$name"
  # -rss_limit_mb: a run that takes more memory than a picture, a map or a
  # saved game can justify is a fault too. -timeout: so is one input that
  # takes longer than this (each plays a bounded time, well under a second
  # alone, but a loaded machine can stretch it many times).
  if "$harness" "$scratch/$name" "$here/fuzz/corpus/$name" -max_total_time="$time" -max_len=4096 \
      -rss_limit_mb=1024 -timeout=30 -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$name-" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} executions in $time s, no fault"
  else
    echo "fuzz $name: FAULT (input kept in $build/fuzz-crashes/)"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written|fuzz harness:" "$log" | head -20
    return 1
  fi
}

# The harnesses side by side, one per core (RUXA_FUZZ_JOBS to change it).
jobs="${RUXA_FUZZ_JOBS:-$(nproc)}"
failed=0 passed=0 running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  running=$((running - 1))
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
