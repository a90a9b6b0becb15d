#!/usr/bin/env bash
# Builds the web page into build-web/ with Debian's Emscripten: index.html,
# page.js, offline.js, ruxa.js, ruxa.wasm and ruxa.data (the data tree,
# preloaded), and the winning replay. Serve the folder with any web server, for example
#   python3 -m http.server -d build-web 8000
# The compile tree is build-emscripten/. Nothing is downloaded.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh" --web

# Debian's Emscripten runs its JavaScript tools with the system's node.js,
# which looks for their modules (acorn...) only where NODE_PATH says.
acorn="$(dpkg -L node-acorn | grep '/acorn/package.json$')"
export NODE_PATH="${acorn%/acorn/package.json}${NODE_PATH:+:$NODE_PATH}"

compile=build-emscripten
page=build-web
# The data tree as shipped: the builder's own saved games stay out.
rm -rf "$compile/data"
mkdir -p "$compile/data"
cp -r data/ruxa "$compile/data/ruxa"
find "$compile/data/ruxa/save" -mindepth 1 -delete

emcmake cmake -S . -B "$compile" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRUXA_WEB_DATA="$here/$compile/data/ruxa" >/dev/null
# Two jobs at most: the compiler is slow and the machine shared.
cmake --build "$compile" --target ruxa -j "${RUXA_WEB_JOBS:-2}"

rm -rf "$page"
mkdir -p "$page/replays"
cp web/index.html web/page.js web/offline.js "$page/"
cp "$compile"/ruxa.js "$compile"/ruxa.wasm "$compile"/ruxa.data "$page/"
cp tests/fixtures/replays/winning.keys "$page/replays/"
echo "built $page/"
