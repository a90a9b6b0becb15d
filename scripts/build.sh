#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named
# (./play.sh builds only the game).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build ${1:+--target "$@"}
