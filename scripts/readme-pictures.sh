#!/usr/bin/env bash
# Remakes the README's pictures with the game's own --screenshot: the title
# menu, and a moment of play from the winning run (the hero jumping over
# lava on the second screen). Run it after a change that shows on the screen,
# and look at docs/pictures/ before committing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh" ruxa
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A scratch home and folder: the game plays from a fresh player's folder over
# the checkout's data, and nobody's saved games are touched.
shot() {
  local out="$1" status=0
  shift
  (cd "$scratch" && env -u XDG_DATA_HOME HOME="$scratch" "$here/build/ruxa" --headless "$@" --screenshot "$out") ||
    status=$?
  # The pictures are taken at the time limit, which ends a run with 124.
  [ "$status" -eq 124 ] || { echo "readme-pictures: the run for $out ended with $status" >&2; exit 1; }
}
shot "$here/docs/pictures/title-menu.png" --until 1
shot "$here/docs/pictures/play.png" --keys "$here/tests/fixtures/replays/winning.keys" --until 30
echo "docs/pictures/title-menu.png and docs/pictures/play.png written"
