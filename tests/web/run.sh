#!/usr/bin/env bash
# The web page's tests: builds build-web/ and plays it in headless Chromium
# against the native build in build/ (which must be built). Skipped, with a
# note, where Chromium, its driver, Selenium or Emscripten is not installed:
# the native build and its tests never need them.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
skip() { echo "web page tests skipped: $1 is not installed (scripts/install-deps.sh --with-browser)"; exit 0; }
for tool in chromium chromedriver emcc; do command -v "$tool" >/dev/null || skip "$tool"; done
# Debian's python3-selenium belongs to Debian's own python.
python=/usr/bin/python3
"$python" -c 'import selenium' 2>/dev/null || skip python3-selenium

"$here/scripts/build-web.sh"
"$python" "$here/tests/web/page_test.py" --page "$here/build-web" --native "$here/build/ruxa" \
  --data "$here/data" --fixtures "$here/tests/fixtures"
