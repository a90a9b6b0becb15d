#!/usr/bin/env bash
# Opening a pack file against the same pack as a folder, to the first
# picture (the title menu, drawn by 0.5 s of game time): the shipped tree as
# a folder (ruxa --dir D) and as a pack file written by ruxa-pack
# (ruxa D.ruxa), headless, runs alternated so that the machine's load falls
# on both alike. Prints the median wall time of each and their ratio.
# The pack is unpacked where a desktop session has it unpacked: the runtime
# folder, a tmpfs (/run/user/UID); here a fresh folder in /dev/shm, or in
# the folder given as RUNTIME (say, a disk's, to see what /tmp costs).
#
#   [RUNTIME=DIR] scripts/pack-open-benchmark.sh [PAIRS]    (default 40; uses build/)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pairs="${1:-40}"
game="$here/build/ruxa"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
runtime="$(mktemp -d -p "${RUNTIME:-/dev/shm}")"
trap 'rm -rf "$scratch" "$runtime"' EXIT
mkdir -p "$scratch/D" "$scratch/home"
cp -r "$here/data/ruxa" "$scratch/D/"
rm -rf "$scratch/D/ruxa/save"
"$here/build/tools/ruxa-pack" "$scratch/D" "$scratch/D.ruxa" >/dev/null
mkdir -p "$scratch/D/ruxa/save"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$runtime"

# One run's wall time in microseconds; the time limit's status 124 is its end.
timed() {
  local start end
  start=$(date +%s%N)
  "$game" --headless --until 0.5 "$@" >/dev/null 2>&1 || [ $? -eq 124 ]
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
: >"$scratch/folder" && : >"$scratch/pack"
for _ in $(seq "$pairs"); do
  timed --dir "$scratch/D" >>"$scratch/folder"
  timed "$scratch/D.ruxa" >>"$scratch/pack"
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
folder=$(median "$scratch/folder")
pack=$(median "$scratch/pack")
echo "folder: ${folder} us, pack file: ${pack} us (median of $pairs each), pack / folder: $(awk "BEGIN {printf \"%.2f\", $pack / $folder}")"
