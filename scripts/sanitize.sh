#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (clang, with the fuzz harnesses) and runs the whole test suite
# there. Any fault, leak or undefined behaviour fails the run with its trace.
#
#   scripts/sanitize.sh            build and run the suite
#   scripts/sanitize.sh --build    build only (scripts/fuzz.sh uses the same tree)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-asan"

# -O1: quick to compile and still fast enough that the suite runs in seconds.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DRUXA_SANITIZE=ON -DRUXA_FUZZ=ON -DRUXA_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
[ "${1:-}" = "--build" ] && exit 0

source "$here/scripts/sanitizer-options.sh"
cd "$build"
ctest --output-on-failure -j 2
