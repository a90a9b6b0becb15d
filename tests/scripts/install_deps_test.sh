#!/usr/bin/env bash
# scripts/install-deps.sh against a fake dpkg-query, apt-get and id: which
# package states count as installed, and apt's lock held by another apt.
#   install_deps_test.sh PATH/TO/install-deps.sh
set -euo pipefail
script="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fake="$scratch/bin"
mkdir -p "$fake"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# dpkg-query prints the status written in $scratch/status for every package,
# except "$scratch/odd" whose status is in $scratch/odd-status.
cat >"$fake/dpkg-query" <<FAKE
#!/bin/sh
for p; do :; done
if [ "\$p" = "\$(cat $scratch/odd)" ]; then cat $scratch/odd-status; else cat $scratch/status; fi
FAKE
# apt-get logs its arguments; while $scratch/locked-runs counts above 0 it
# fails as apt does when another apt holds the lock.
cat >"$fake/apt-get" <<FAKE
#!/bin/sh
echo "\$*" >>$scratch/apt-calls
n=\$(cat $scratch/locked-runs)
if [ "\$n" -gt 0 ]; then
  echo \$((n - 1)) >$scratch/locked-runs
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
FAKE
printf '#!/bin/sh\necho 0\n' >"$fake/id"
chmod +x "$fake"/*

# Runs the script as root with the fakes; its status, and its output in $scratch/out.
run() {
  : >"$scratch/apt-calls"
  local status=0
  PATH="$fake:$PATH" RUXA_APT_LOCK_WAIT="${lock_wait:-600}" bash "$script" >"$scratch/out" 2>&1 || status=$?
  return "$status"
}

echo none >"$scratch/odd"
echo 0 >"$scratch/locked-runs"
for state in "install ok installed" "install ok triggers-pending" "install ok triggers-awaited" "hold ok installed"; do
  echo "$state" >"$scratch/status"
  run || fail "'$state' for every package: install-deps failed: $(cat "$scratch/out")"
  [ ! -s "$scratch/apt-calls" ] || fail "'$state' counts as missing: apt-get ran ($(cat "$scratch/apt-calls"))"
done

echo "install ok installed" >"$scratch/status"
echo cmake >"$scratch/odd"
for state in "install ok unpacked" "install ok half-configured" "deinstall ok config-files" ""; do
  echo "$state" >"$scratch/odd-status"
  run || fail "cmake in state '$state': install-deps failed: $(cat "$scratch/out")"
  grep -q "install -y --no-install-recommends cmake$" "$scratch/apt-calls" ||
    fail "cmake in state '$state' is not installed: apt-get ran: $(cat "$scratch/apt-calls")"
done

# Another apt holds the lock for one try, then lets go: install-deps waits,
# says so once, and installs.
echo "install ok unpacked" >"$scratch/odd-status"
echo 1 >"$scratch/locked-runs"
run || fail "a lock held for one try: install-deps failed: $(cat "$scratch/out")"
grep -q "install -y --no-install-recommends cmake$" "$scratch/apt-calls" || fail "nothing installed after the lock was freed"
[ "$(grep -c "waiting for it" "$scratch/out")" -eq 1 ] || fail "the wait is not said once: $(cat "$scratch/out")"

# A lock that stays taken: a clear message once the wait is over, and a failure.
echo 1000 >"$scratch/locked-runs"
status=0
lock_wait=0 run || status=$?
[ "$status" -ne 0 ] || fail "a lock that stays taken passes"
grep -q "has held the package system's lock" "$scratch/out" || fail "no message for the lock: $(cat "$scratch/out")"

[ "$failures" -eq 0 ] && echo "install-deps: package states and apt's lock as expected"
[ "$failures" -eq 0 ]
