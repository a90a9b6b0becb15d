#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get; otherwise it prints the exact line to run.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev)
# --with-xvfb: the window test's display. --with-fuzzing: clang, its
# sanitizer and libFuzzer runtimes and the symbolizer (scripts/sanitize.sh,
# scripts/fuzz.sh).
for option in "$@"; do
  case "$option" in
    --with-xvfb) packages+=(xvfb xauth x11-utils) ;;
    --with-fuzzing) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    # --with-packaging: the Debian package's test (scripts/test-package.sh):
    # its dependencies computed, and its checks.
    --with-packaging) packages+=(dpkg-dev file lintian appstream desktop-file-utils) ;;
    # The web page's build (scripts/build-web.sh) and its tests in a browser.
    --web) packages+=(emscripten) ;;
    --with-browser) packages+=(emscripten chromium chromium-driver python3-selenium) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Some packages are missing." >&2
  # A fresh Debian often has no sudo (a root password was set at install).
  if command -v sudo >/dev/null 2>&1; then
    echo "Please run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  else
    echo "Please run, as root (sudo is not installed):" >&2
    echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
  fi
  exit 1
fi
