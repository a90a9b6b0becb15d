#!/usr/bin/env bash
# Runs every fuzz harness of fuzz/ for a bounded time, from its seed corpus
# (fuzz/corpus/NAME/, never written to: new inputs go to a scratch folder).
# Prints, per harness, the executions run and the result; a crash leaves its
# input in BUILD/fuzz-crashes/ and fails the run. The harnesses are built by
# scripts/sanitize.sh (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer).
#
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]     (default: 20, all)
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
failed=0 passed=0
for name in "${names[@]}"; do
  harness="$build/fuzz/fuzz_$name"
  [ -x "$harness" ] || { echo "no $harness: run scripts/sanitize.sh --build first" >&2; exit 1; }
  mkdir -p "$scratch/$name"
  # -rss_limit_mb: a run that takes more memory than a picture, a map or a
  # saved game can justify is a fault too. -timeout: so is one input that
  # takes longer than this. A minute of play usually takes well under a
  # second, but one whose hero is refused at every drawing (the VIEILLE seed)
  # throws a thousand times a second, and each throw costs the stack checker
  # milliseconds: 8 to 10 s of CPU, run twice, on a loaded machine.
  if "$harness" "$scratch/$name" "$here/fuzz/corpus/$name" -max_total_time="$seconds" -max_len=4096 \
      -rss_limit_mb=1024 -timeout=60 -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$name-" \
      >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAULT (input kept in $build/fuzz-crashes/)"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$scratch/$name.log" | head -20
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
