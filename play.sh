#!/usr/bin/env bash
# Builds the game and starts it in a window, in the folder that holds the data tree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" ruxa
exec "$here/build/ruxa" --dir "$here/data" "$@"
