#!/usr/bin/env bash
# The game's peak resident memory with key scripts of 16 MiB, the largest
# --keys takes: one quoted text; a key a line, each at its own time; and a
# script of one key for the game alone. Each is read, parsed and handed to a
# headless run stopped at once (--until 0). Pass a second program (an older
# build) to measure both side by side, in one run. The figures go into
# docs/PERFORMANCE.md.
#
#   scripts/measure-key-script-memory.sh [RUXA] [OTHER_RUXA]     (default: build/ruxa)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
programs=("${1:-$here/build/ruxa}")
[ $# -ge 2 ] && programs+=("$2")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "no /usr/bin/time: sudo apt-get install time" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/data" "$work/game"

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
largest = 16 << 20
with open(f"{work}/quoted.keys", "w") as out:
    out.write('0 "' + "a" * (largest - 5) + '"\n')
with open(f"{work}/lines.keys", "w") as out:
    out.write("+.1 Up\n" * (largest // 7))
with open(f"{work}/one.keys", "w") as out:
    out.write("0 Up\n")
PY

# GNU time starts each run from a small process of its own, so the peak is
# the game's (a peak counts the memory of whatever forked it, until exec).
printf '%-40s %-7s %10s %14s %9s\n' program script "file (B)" "peak RSS (KB)" "time (s)"
for program in "${programs[@]}"; do
  for script in one lines quoted; do
    file="$work/$script.keys"
    /usr/bin/time -f '%M %e' -o "$work/time" "$program" --headless --dir "$work/game" --keys "$file" --until 0 \
      >/dev/null 2>&1 || true
    read -r rss seconds < <(tail -n 1 "$work/time")
    printf '%-40s %-7s %10d %14d %9s\n' "$program" "$script" "$(stat -c %s "$file")" "$rss" "$seconds"
  done
done
