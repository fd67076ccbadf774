#!/usr/bin/env bash
# scripts/in-root.sh, which every script that runs commands in a Debian root
# goes through, on a machine whose mounts are shared, as systemd makes them:
# the command in the root sees proc, sys, dev, dev/pts and dev/shm; a process
# it leaves behind is stopped; and afterwards the machine's own /dev/pts and
# /dev/shm are mounted as before, and nothing is left mounted in the root.
# The machine here is a namespace of this test's own, cut off from the real
# one first, so that a fault in the script can only harm the test's copy.
#
# Usage: tests/scripts/root-mounts.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
in_root=$here/../../scripts/in-root.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || { echo "SKIP: mounting needs root"; exit 77; }
for tool in unshare findmnt ldd; do
  command -v "$tool" >/dev/null || { echo "SKIP: not installed: $tool"; exit 77; }
done

if [ "${1:-}" != --shared ]; then
  exec unshare --mount --propagation private -- \
    unshare --mount --propagation shared -- bash "$0" --shared
fi

# What the machine has mounted on the two places: every layer, since a
# leaked unmount may take only the top one of a stack.
host_mounts() { awk '$5 == "/dev/pts" || $5 == "/dev/shm" { print $3, $5, $9, $10 }' /proc/self/mountinfo; }
before=$(host_mounts)
findmnt /dev/pts >/dev/null && findmnt /dev/shm >/dev/null || { echo "SKIP: no /dev/pts or /dev/shm here"; exit 77; }
! findmnt -n -o PROPAGATION /dev/pts | grep -qvx shared || fail "the test's machine does not share its mounts"

work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root
# A root that holds a shell and the libraries it needs, no more.
mkdir -p "$root"
cp --parents -L /bin/sh "$root"
for library in $(ldd /bin/sh | grep -o '/[^ ]*'); do cp --parents -L "$library" "$root"; done

# Left running by the command: it waits on a pipe that nobody writes to.
mkfifo "$work/never"
exec 4<>"$work/never"
seen=$(bash "$in_root" "$root" /bin/sh -c '
  /bin/sh -c "read line" <&4 >/dev/null &
  test -r /proc/self/stat && echo proc
  test -d /sys/kernel && echo sys
  test -c /dev/null && echo dev
  test -c /dev/pts/ptmx && echo pts
  while read -r _ _ _ _ point _; do
    [ "$point" = /dev/shm ] && echo shm && break
  done </proc/self/mountinfo
  exit 3' 4<&4) && status=0 || status=$?
exec 4>&-

[ "$status" = 3 ] || fail "in-root.sh returned $status, not the command's status 3"
[ "$(echo $seen)" = "proc sys dev pts shm" ] || fail "the command in the root saw only: $(echo $seen)"
for entry in /proc/[0-9]*; do
  [ "$(readlink "$entry/root" 2>/dev/null)" != "$root" ] || fail "process ${entry#/proc/} still runs in the root"
done
findmnt /dev/pts >/dev/null || fail "/dev/pts is no longer mounted"
findmnt /dev/shm >/dev/null || fail "/dev/shm is no longer mounted"
after=$(host_mounts)
[ "$after" = "$before" ] || fail "the mounts on /dev/pts and /dev/shm changed: before
$before
after
$after"
left=$(awk -v root="$root" 'index($5, root) == 1' /proc/self/mountinfo)
[ -z "$left" ] || fail "still mounted in the root: $left"
echo "PASS"
