#!/usr/bin/env bash
# Builds everything and runs the whole test suite (the window test under Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh" --with-xvfb
"$here/scripts/build.sh"
cd "$here/build"
ctest --output-on-failure -j 2
