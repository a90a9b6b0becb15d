#!/usr/bin/env bash
# Measures the window under Xvfb (1280 x 1024 screen), with the shipped data
# tree: the CPU one present costs and the presents a second it allows, next to
# a bare SDL program doing the least work that shows the same picture
# (benchmarks/window/); how the window follows virtual time (real/virtual
# time over every 10 s window, the error between consecutive present
# intervals, the time from start to the first picture); the CPU used on the
# title menu and while the hero stands idle in play. The figures go into
# docs/PERFORMANCE.md ("The window").
#
#   scripts/measure-window.sh [BUILD_DIR] [present|pacing|idle]...
#                       (default: build, all three)
#
# The window writes what it did to the file named by RUXA_PACING_LOG: one
# "present REAL VIRTUAL DURATION" line per present (VIRTUAL: the time of the
# picture shown) from the window's thread, and one "pace REAL VIRTUAL LATE"
# line per 100 ms of virtual time from the game's thread (REAL: the monotonic
# clock, VIRTUAL: game time, all in ns).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
[ $# -gt 0 ] && shift
parts="${*:-present pacing idle}"
[ -x "$build/ruxa" ] || { echo "no $build/ruxa: build it first" >&2; exit 1; }
case "$parts" in *present*)
  for program in bare_present window_present; do
    [ -x "$build/benchmarks/window/$program" ] || { echo "no $build/benchmarks/window/$program: build it first" >&2; exit 1; }
  done ;;
esac
[ -d "$here/data/ruxa" ] || { echo "no data/ruxa: the data tree is missing" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh --with-xvfb)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

PYTHONPATH="$here/scripts" xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$build" "$here/data/ruxa" "$work" $parts <<'PY'
import os, re, shutil, subprocess, sys, time
from pacing_figures import cpu_seconds, worst_window

build, data, work, *parts = sys.argv[1:]
ruxa = os.path.join(build, "ruxa")
NS = 1_000_000_000

# The present: the game's against the bare floor, each run 5 s unpaced after
# a second to settle, three pairs taken in turn at each scale so that a
# moment of load elsewhere falls on both alike; the medians are compared.
def present_figures(program, scale):
    out = subprocess.run([os.path.join(build, "benchmarks", "window", program), str(scale)], capture_output=True,
                         text=True, check=True).stdout
    cpu, rate = re.search(r"([0-9.]+) ms of CPU per present, ([0-9.]+) presents", out).groups()
    return float(cpu), float(rate)

def median(values):
    return sorted(values)[len(values) // 2]

if "present" in parts:
    for scale, name in ((2, "scale 2 (640 x 480)"), (4, "the default scale (4 on this screen)")):
        runs = [(present_figures("bare_present", scale), present_figures("window_present", scale)) for _ in range(3)]
        bare = [median([r[0][i] for r in runs]) for i in (0, 1)]
        game = [median([r[1][i] for r in runs]) for i in (0, 1)]
        ratios = ", ".join(f"{g[0] / b[0]:.2f}" for b, g in runs)
        print(f"present at {name}: {game[0]:.2f} ms of CPU against {bare[0]:.2f} ms bare "
              f"({game[0] / bare[0]:.2f}x, pairs {ratios}; goal <= 1.3x); "
              f"{game[1]:.0f} presents a second against {bare[1]:.0f}, unpaced")

def game_folder(name):
    folder = os.path.join(work, name)
    shutil.copytree(data, os.path.join(folder, "ruxa"))
    return folder

def key_script(name, lines):
    path = os.path.join(work, name + ".keys")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path

def start(name, keys, until, options=()):
    log = os.path.join(work, name + ".log")
    env = dict(os.environ, RUXA_PACING_LOG=log)
    began = time.monotonic_ns()
    process = subprocess.Popen([ruxa, "--dir", game_folder(name), "--keys", keys, "--until", str(until), *options],
                               env=env, stderr=subprocess.DEVNULL)
    return process, began, log

def read_log(log):
    presents, paces, renderer = [], [], "?"
    for line in open(log):
        kind, *rest = line.split()
        if kind == "renderer":
            renderer = rest[0]
        elif kind == "present":
            presents.append((int(rest[0]), int(rest[1]), int(rest[2])))
        elif kind == "pace":
            paces.append((int(rest[0]), int(rest[1]), int(rest[2])))
    return presents, paces, renderer

def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]

# Play: walks, turns and jumps for 40 s, so the picture changes all the time.
moves = ["1 Enter"]
for _ in range(12):
    moves += ["+0.15 Right"] * 8 + ["+0.3 Up"] + ["+0.6 Left"] + ["+0.15 Left"] * 6 + ["+0.4 Right"]
moves = key_script("play", moves)

def measure_play(name, options):
    process, began, log = start(name, moves, 45, options)
    process.wait()
    presents, paces, renderer = read_log(log)
    worst = worst_window(paces)
    on_time = [p for p in paces if p[2] <= 1_000_000]  # not behind (it may run up to 4 ms ahead)
    lags = [p[2] / 1e6 for p in paces]
    shown = [p for p in presents if p[1] > 0]  # not the black window before the game starts
    errors = [abs((b[0] - a[0]) - (b[1] - a[1])) / 1e6 for a, b in zip(shown, shown[1:])]
    intervals = [(b[0] - a[0]) / 1e6 for a, b in zip(shown, shown[1:])]
    costs = [p[2] / 1e6 for p in shown]
    print(f"{name}: renderer {renderer}, {(paces[-1][1] - paces[0][1]) / NS:.1f} s of game time")
    # The title menu stands still for the first second, until "1 Enter": the
    # game may run ahead there, and the key moves the schedule (docs/window.md).
    played = [p for p in paces if p[1] > NS]
    print(f"  real/virtual time, worst 10 s window: {worst * 100:.4f} % off at any sample (goal <= 0.1 %); "
          f"{worst_window(played) * 100:.4f} % from the first key on; "
          f"{worst_window(on_time) * 100:.4f} % between the {len(on_time)} of {len(paces)} samples taken on schedule")
    print(f"  how late real time runs on the schedule: p50 {percentile(lags, 50):.2f} ms, "
          f"p99 {percentile(lags, 99):.2f} ms, max {max(lags):.2f} ms")
    print(f"  presents: {len(shown)}, shortest interval {min(intervals):.2f} ms (at most ~70 a second); "
          f"a present takes {percentile(costs, 50):.1f} ms (p50), {percentile(costs, 99):.1f} ms (p99)")
    print(f"  present interval error: p50 {percentile(errors, 50):.3f} ms, p99 {percentile(errors, 99):.3f} ms, "
          f"max {max(errors):.3f} ms (goal p99 <= 2 ms)")
    print(f"  first picture on screen: {(presents[0][0] - began) / 1e6:.0f} ms after start (goal <= 300 ms)")

if "pacing" in parts:
    measure_play("play at scale 2 (640 x 480)", ["--scale", "2"])
    measure_play("play at the default scale (4 on this 1280 x 1024 screen)", [])

# Idle: the title menu left alone, and a new game left alone; CPU from the
# kernel's count for the process, from 10 s to 25 s after the start.
def measure_idle(name, keys, goal):
    process, began, log = start(name, key_script(name, keys), 30)
    time.sleep(10)
    before, at = cpu_seconds([process.pid]), time.monotonic()
    time.sleep(15)
    cpu = (cpu_seconds([process.pid]) - before) / (time.monotonic() - at) * 100
    process.wait()
    presents = [p for p in read_log(log)[0] if p[0] - began > 10 * NS and p[0] - began < 25 * NS]
    print(f"{name}, default scale: CPU {cpu:.2f} % of one core, {len(presents)} presents in 15 s (goal <= {goal} %)")

if "idle" in parts:
    measure_idle("title menu", [], 2)
    measure_idle("idle in play", ["1 Enter"], 0.5)
PY
