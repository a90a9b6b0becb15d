#!/usr/bin/env bash
# Builds everything and runs the whole test suite (the window test under Xvfb),
# then the Debian package built, installed and played (as root; skipped
# otherwise), then the web page's tests in headless Chromium (installed in CI;
# skipped elsewhere when the browser is missing), then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz
# harness for a short time. Each stage alone: see README.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
deps=(--with-xvfb --with-fuzzing --with-packaging)
if [ "${CI:-}" = true ]; then deps+=(--with-browser); fi
"$here/scripts/install-deps.sh" "${deps[@]}"
"$here/scripts/build.sh"
(cd "$here/build" && ctest --output-on-failure -j 2)
"$here/scripts/test-package.sh"
"$here/tests/web/run.sh"
"$here/scripts/sanitize.sh"
"$here/scripts/fuzz.sh" "${RUXA_FUZZ_SECONDS:-20}"
