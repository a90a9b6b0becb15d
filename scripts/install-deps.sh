#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get; otherwise it prints the exact line to run.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libzip-dev libgtest-dev libgmock-dev libbenchmark-dev)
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

# Installed: unpacked and configured, or configured and only waiting for a
# trigger (a man-db or icon-cache run that dpkg does later): both are usable.
installed() {
  case "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" in
    *" ok installed" | *" ok triggers-pending" | *" ok triggers-awaited") return 0 ;;
    *) return 1 ;;
  esac
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt-get, waiting while another apt or dpkg (an upgrade, the desktop's
# updater, another build) holds the package system's lock: apt's own wait,
# and a retry for the locks it does not wait on, for ten minutes at most.
lock_wait="${RUXA_APT_LOCK_WAIT:-600}"
apt_get() {
  local log status deadline=$((SECONDS + lock_wait)) said=false
  log="$(mktemp)"
  while true; do
    status=0
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 "$@" 2>"$log" || status=$?
    cat "$log" >&2
    if [ "$status" -eq 0 ] || ! grep -qiE "lock|verrou" "$log"; then break; fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps: another apt or dpkg has held the package system's lock for $((lock_wait / 60))" \
        "minutes; let it finish (ps -C apt,apt-get,dpkg,unattended-upgr shows it) and run this again" >&2
      break
    fi
    if ! $said; then
      echo "install-deps: another apt or dpkg is running; waiting for it (at most $((lock_wait / 60)) minutes)" >&2
      said=true
    fi
    sleep 5
  done
  rm -f "$log"
  return "$status"
}

if [ "$(id -u)" -eq 0 ]; then
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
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
