#!/usr/bin/env bash
# Closes the game's window N times (default 200) at random moments, as a
# window manager's close button does: during play, during a save, while the
# window is resized, in full screen; each must end with status 0 and nothing
# on stderr. The suite runs a few of the same closes (WindowCloses); the
# figure goes into docs/window.md ("Closing the window").
#
#   scripts/measure-window-closes.sh [BUILD_DIR] [N]
#
# Under its own Xvfb when DISPLAY is unset (scripts/install-deps.sh
# --with-xvfb). Prints "window closes: N, failed: F"; status 1 if any failed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
closes="${2:-200}"
[ -x "$build/tests/ruxa_tests" ] || { echo "no $build/tests/ruxa_tests: build it first" >&2; exit 1; }
start=$(date +%s)
status=0
output=$(RUXA_WINDOW_CLOSES="$closes" "$build/tests/ruxa_tests" --gtest_filter='WindowCloses.*' --gtest_brief=1) ||
  status=$?
grep -E "^window closes|close [0-9]+ \(" <<<"$output" || echo "$output"
echo "took $(( $(date +%s) - start )) s"
exit "$status"
