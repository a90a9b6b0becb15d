#!/usr/bin/env bash
# Tests the Debian package as a player gets it: builds it from build/ (after
# scripts/build.sh), checks it with lintian and its metainfo with appstreamcli,
# installs it with apt-get, plays the installed game headless from an
# unrelated folder with a scratch HOME (a new game, then a save), checks the
# player's folder, opens the installed window (SDL's dummy driver), checks
# that the installed tree is unchanged, and removes the package. Installing
# needs root: as another user it says so and passes.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"

if [ "$(id -u)" -ne 0 ]; then
  echo "test-package: skipped: installing the package needs root (CI runs it as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' ruxa 2>/dev/null | grep -q "install ok installed"; then
  echo "test-package: skipped: a ruxa package is installed already, and this test would remove it"
  exit 0
fi

fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}

scratch="$(mktemp -d)"
installed=false
finish() {
  if $installed; then apt-get remove -y -qq ruxa >/dev/null || true; fi
  rm -rf "$scratch"
}
trap finish EXIT

(cd "$build" && rm -f ruxa_*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$build"/ruxa_*.deb)"

# No error or warning; the info and pedantic tags it still gives are
# explained in docs/packaging.md.
lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian found errors or warnings in $deb"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed=true
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.ruxa.ruxa.metainfo.xml >/dev/null ||
  fail "appstreamcli does not accept the installed metainfo"
desktop-file-validate /usr/share/applications/org.ruxa.ruxa.desktop ||
  fail "desktop-file-validate does not accept the installed desktop entry"
# Every installed file as the package has it, and nothing else.
tree=/usr/share/games/ruxa
listing() { find "$tree" | sort; }
listed_before="$(listing)"
[ "$listed_before" = "$(dpkg -L ruxa | grep "^$tree" | sort)" ] || fail "the installed tree holds files the package does not list"

# The desktop entry's command, from a folder that is nobody's game folder.
# Its file field (%f) is left out, as a desktop leaves it when no file was opened.
desktop_command="$(sed -n 's/^Exec=//p' /usr/share/applications/org.ruxa.ruxa.desktop)"
command="${desktop_command/ %f/}"
mkdir -p "$scratch/home" "$scratch/elsewhere"
# A new game, the hero landed, Esc, the menu's third entry (save), the name.
cat >"$scratch/keys" <<'EOF'
0.1 Enter
4 Esc
4.5 Down
4.5 Down
4.5 Enter
6.5 "partie"
6.5 Enter
EOF
status=0
(cd "$scratch/elsewhere" && env -i PATH=/usr/bin:/bin:/usr/games HOME="$scratch/home" \
  $command --headless --keys "$scratch/keys" --until 8) || status=$?
[ "$status" -eq 124 ] || fail "the installed game ended with status $status, not 124 (the time limit)"

# The hero stands on the first screen's ground: x 20, y 140, screen 1,
# 5 lives, facing right; the state file and the saved game hold it.
printf ' 20 \r\n 140 \r\n 1 \r\n 5 \r\n 0 \r\n' >"$scratch/landed"
own="$scratch/home/.local/share/ruxa"
cmp "$scratch/landed" "$own/JEU.JEU" || fail "JEU.JEU in the player's folder is not the landed state"
cmp "$scratch/landed" "$own/ruxa/save/PARTIE.SAV" || fail "the saved game PARTIE.SAV is not the landed state"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from"

# The window, loaded from the game's private library folder, with SDL's
# driver that draws nowhere: it opens, plays and ends at the time limit.
status=0
(cd "$scratch/elsewhere" && env -i PATH=/usr/bin:/bin:/usr/games HOME="$scratch/home" SDL_VIDEODRIVER=dummy \
  $command --until 0.5) || status=$?
[ "$status" -eq 124 ] || fail "the installed game's window ended with status $status, not 124 (the time limit)"

# A pack file opened as a double click opens it: the desktop entry's
# command with the file for %f. Its saved game goes to a folder of its own.
/usr/games/ruxa-pack /usr/share/games/ruxa "$scratch/volcans.ruxa" >/dev/null ||
  fail "ruxa-pack could not write the installed game as a pack file"
pack_command="${desktop_command/\%f/$scratch/volcans.ruxa}"
status=0
(cd "$scratch/elsewhere" && env -i PATH=/usr/bin:/bin:/usr/games HOME="$scratch/home" \
  $pack_command --headless --keys "$scratch/keys" --until 8) || status=$?
[ "$status" -eq 124 ] || fail "the pack file ended with status $status, not 124 (the time limit)"
ls "$own"/paquets/volcans-*/ruxa/save/PARTIE.SAV >/dev/null 2>&1 || fail "the pack's saved game is not in a folder of its own"

dpkg --verify ruxa || fail "the installed files changed"
[ "$(listing)" = "$listed_before" ] || fail "files appeared in or went from the installed tree"

apt-get remove -y -qq ruxa >/dev/null
installed=false
[ ! -e "$tree" ] && [ ! -e /usr/games/ruxa ] || fail "the package left files behind"
echo "test-package: the package installs, plays from the player's folder, leaves its tree unchanged and goes"
