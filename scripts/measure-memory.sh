#!/usr/bin/env bash
# Plays the game headless for HOURS hours of game time (default 1) and samples
# its resident memory from /proc every 20 ms of real time: the winning replay
# over and over (ten screens, the closing text, back to the menu, a new game),
# so every picture, map and text of the game is read again and again. Prints
# the resident memory at the start, its least and most, and at the end, and
# the most by tenths of the run. The figures go into docs/ROBUSTNESS.md.
#
#   scripts/measure-memory.sh [HOURS] [BUILD_DIR]      (default: 1, build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
hours="${1:-1}"
build="${2:-$here/build}"
[ -x "$build/ruxa" ] || { echo "no $build/ruxa: build it first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/data" "$work/game"

python3 - "$build/ruxa" "$here/tests/fixtures/replays/winning.keys" "$work" "$hours" <<'PY'
import os, subprocess, sys, time

ruxa, replay, work, hours = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
until = int(hours * 3600)
moves = []
for line in open(replay):
    line = line.split("#")[0].strip()
    if line:
        at, key = line.split(None, 1)
        moves.append((float(at), key))
# One round: the replay, then a key that leaves the closing text for the menu.
round_length = moves[-1][0] + 60
lines, start = [], 0.0
while start < until:
    lines += [f"{start + at:.6f} {key}" for at, key in moves]
    lines.append(f"{start + round_length - 5:.6f} Space")
    start += round_length
keys = os.path.join(work, "rounds.keys")
open(keys, "w").write("\n".join(lines) + "\n")

began = time.monotonic()
process = subprocess.Popen([ruxa, "--headless", "--dir", os.path.join(work, "game"), "--keys", keys,
                            "--until", str(until)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
samples = []
while process.poll() is None:
    try:
        for field in open(f"/proc/{process.pid}/status"):
            if field.startswith("VmRSS:"):
                if time.monotonic() - began > 0.1:  # past the exec
                    samples.append((time.monotonic() - began, int(field.split()[1])))
    except OSError:
        pass
    time.sleep(0.02)
real = time.monotonic() - began
status = process.wait()
rss = [kb for _, kb in samples]
print(f"{hours:g} h of game time ({len(lines)} keys, {until / round_length:.1f} rounds of the winning replay) "
      f"in {real:.1f} s of real time, status {status}")
print(f"resident memory (KB): first sample {rss[0]}, least {min(rss)}, most {max(rss)}, last {rss[-1]}; "
      f"{len(rss)} samples")
tenths = []
for i in range(10):
    part = [kb for t, kb in samples if i * real / 10 <= t < (i + 1) * real / 10]
    tenths.append(max(part) if part else 0)
print("most in each tenth of the run (KB):", " ".join(map(str, tenths)))
PY
