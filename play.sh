#!/usr/bin/env bash
# Builds the game and starts it in a window. It plays from the player's own
# folder (~/.local/share/ruxa) over the checkout's data/, so playing and
# saving leave the checkout as it was (docs/game-folder.md).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" ruxa
exec "$here/build/ruxa" "$@"
