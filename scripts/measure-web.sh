#!/usr/bin/env bash
# Measures the web page in headless Chromium next to the native window under
# Xvfb, one after the other, the same moment: the download's size, the time
# to the first picture, real/virtual time over 10 s windows of play, and the
# CPU used while the hero stands idle in play. The figures go into
# docs/PERFORMANCE.md ("The web page").
#
#   scripts/measure-web.sh        (after scripts/build-web.sh and scripts/build.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
for f in build-web/ruxa.wasm build/ruxa build/ruxa-window.so; do
  [ -e "$here/$f" ] || { echo "no $f: build it first" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh --with-xvfb)" >&2; exit 1; }

echo "download (bytes; gzip -9 as a server would send it):"
total=0; total_gz=0
for f in index.html page.js ruxa.js ruxa.wasm ruxa.data; do
  size=$(stat -c %s "$here/build-web/$f"); gz=$(gzip -9 -c "$here/build-web/$f" | wc -c)
  total=$((total + size)); total_gz=$((total_gz + gz))
  printf "  %-10s %9d %9d\n" "$f" "$size" "$gz"
done
printf "  %-10s %9d %9d\n" total "$total" "$total_gz"
# The native game for comparison: the program and its window module
# (stripped), and the data tree.
stripped="$(mktemp)"
native=0; native_gz=0
for f in ruxa ruxa-window.so; do
  strip -o "$stripped" "$here/build/$f"
  native=$((native + $(stat -c %s "$stripped"))); native_gz=$((native_gz + $(gzip -9 -c "$stripped" | wc -c)))
done
data=$(tar -C "$here/build-emscripten/data" -cf - ruxa | wc -c); data_gz=$(tar -C "$here/build-emscripten/data" -cf - ruxa | gzip -9 | wc -c)
rm -f "$stripped"
printf "  native: program and window module %d (%d gzip), data tree as tar %d (%d gzip), together %d gzip\n" \
  "$native" "$native_gz" "$data" "$data_gz" $((native_gz + data_gz))

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
PYTHONPATH="$here/scripts" xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 - "$here" "$work" <<'PY'
import functools, http.server, os, shutil, subprocess, sys, tempfile, threading, time, urllib.parse
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from pacing_figures import cpu_seconds, worst_window

here, work = sys.argv[1:3]
NS = 1_000_000_000

# Play: walks, turns and jumps, so the picture changes all the time (as scripts/measure-window.sh).
moves = ["1 Enter"]
for _ in range(6):
    moves += ["+0.15 Right"] * 8 + ["+0.3 Up"] + ["+0.6 Left"] + ["+0.15 Left"] * 6 + ["+0.4 Right"]
PLAY_END = 25
IDLE_END = 30

def descendants(pid):
    found, check = [], [pid]
    while check:
        p = check.pop()
        found.append(p)
        try:  # any thread may have started a child (Chromium starts them from a thread of its own)
            for task in os.listdir(f"/proc/{p}/task"):
                check += [int(c) for c in open(f"/proc/{p}/task/{task}/children").read().split()]
        except OSError:
            pass
    return found

def idle_cpu(pids_now):
    """CPU in % of one core over 15 s, from 10 s after a new game began."""
    time.sleep(10)
    before, at = cpu_seconds(pids_now()), time.monotonic()
    time.sleep(15)
    return (cpu_seconds(pids_now()) - before) / (time.monotonic() - at) * 100

# The page.
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=os.path.join(here, "build-web")))
threading.Thread(target=server.serve_forever, daemon=True).start()
base = f"http://127.0.0.1:{server.server_address[1]}/"
options = webdriver.ChromeOptions()
for flag in ("--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking "
             "--disable-component-update --disable-sync").split():
    options.add_argument(flag)
options.add_argument("--user-data-dir=" + tempfile.mkdtemp(dir=work))
options.add_argument("--window-size=1280,1024")
options.binary_location = shutil.which("chromium")
service = Service(shutil.which("chromedriver"))
driver = webdriver.Chrome(service=service, options=options)

def page(keys, until):
    driver.get(base + "?" + urllib.parse.urlencode({"keys": "\n".join(keys) + "\n", "until": until}) + "&measure")
    for _ in range(600):
        if driver.execute_script("return !!(window.Module && Module.ruxaFirstPicture)"):
            break
        time.sleep(0.05)

page(moves, PLAY_END)
first = driver.execute_script("return Module.ruxaFirstPicture")
while driver.execute_script("return window.ruxaStatus === undefined"):
    time.sleep(0.5)
samples = [(int(r * 1e6), int(v * 1e6)) for r, v in driver.execute_script("return Module.ruxaSamples")]
page_pace = worst_window(samples)
page(["1 Enter"], IDLE_END)
page_idle = idle_cpu(lambda: descendants(service.process.pid)[1:])
driver.quit()

# The native window, the same scripts.
def native(keys, until):
    folder = os.path.join(work, f"native{until}")
    shutil.copytree(os.path.join(here, "data", "ruxa"), os.path.join(folder, "ruxa"))
    script, log = os.path.join(folder, "keys"), os.path.join(folder, "log")
    open(script, "w").write("\n".join(keys) + "\n")
    began = time.monotonic_ns()
    process = subprocess.Popen([os.path.join(here, "build", "ruxa"), "--dir", folder, "--keys", script,
                                "--until", str(until)], env=dict(os.environ, RUXA_PACING_LOG=log),
                               stderr=subprocess.DEVNULL)
    return process, began, log

process, began, log = native(moves, PLAY_END)
process.wait()
lines = [l.split() for l in open(log)]
paces = [(int(l[1]), int(l[2])) for l in lines if l[0] == "pace"]
shown = [int(l[1]) for l in lines if l[0] == "present" and int(l[2]) > 0]
native_first = (shown[0] - began) / 1e6
native_pace = worst_window(paces)
process, began, log = native(["1 Enter"], IDLE_END)
native_idle = idle_cpu(lambda: [process.pid])
process.wait()

print(f"first picture of the game: page {first:.0f} ms after the page was opened "
      f"(served from 127.0.0.1); window {native_first:.0f} ms after the program started")
print(f"real/virtual time, worst 10 s window over {PLAY_END} s of play: page {page_pace * 100:.3f} % off, "
      f"window {native_pace * 100:.3f} % off")
print(f"CPU while idle in play: page {page_idle:.2f} % of one core (every Chromium process), "
      f"window {native_idle:.2f} %")
PY
