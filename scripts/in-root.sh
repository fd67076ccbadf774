#!/usr/bin/env bash
# Runs a command chrooted in a Debian root with what programs there need of
# the host: proc, sys, dev with its pts and shm, and (with --x11) the X11
# socket folder, so that a display of the host is reached. Everything it
# mounts lives in a mount namespace of its own with private propagation: on a
# host whose mounts are shared (any systemd machine), an unmount under the
# root would otherwise reach the host's own /dev/pts and /dev/shm. When the
# command ends, whatever it left running in the root is stopped, so that no
# process keeps the root's mounts alive. Run as root.
#
# Usage: scripts/in-root.sh [--x11] <root> <command> [arguments...]
set -euo pipefail

# Re-run inside a new private namespace, unless this run already is one that
# this script made (the marker names the namespace, so an inherited variable
# from an outer run does not pass for it).
if [ "${TUNEPACK_ROOT_NAMESPACE:-}" != "$(readlink /proc/self/ns/mnt)" ]; then
  exec unshare --mount --propagation private -- \
    bash -c 'TUNEPACK_ROOT_NAMESPACE=$(readlink /proc/self/ns/mnt) exec bash "$0" "$@"' "$0" "$@"
fi

x11=
if [ "${1:-}" = --x11 ]; then x11=yes; shift; fi
[ $# -ge 2 ] || { echo "usage: scripts/in-root.sh [--x11] <root> <command> [arguments...]" >&2; exit 2; }
root=$(realpath "$1")
shift
[ "$root" != / ] && [ -d "$root" ] || { echo "in-root.sh: not a root: $root" >&2; exit 2; }

mounted=()
mount_into() {
  mkdir -p "$root/$2"
  mount "${@:3}" "$1" "$root/$2"
  mounted+=("$root/$2")
}

# Every process whose root is this one, but this script's own.
processes_in_root() {
  local entry pid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    [ "$pid" != $$ ] && [ "$(readlink "$entry/root" 2>/dev/null)" = "$root" ] && echo "$pid"
  done
  return 0
}

cleanup() {
  local pids i
  pids=$(processes_in_root)
  if [ -n "$pids" ]; then
    kill $pids 2>/dev/null || true
    for _ in $(seq 50); do
      pids=$(processes_in_root)
      [ -n "$pids" ] || break
      sleep 0.1
    done
    [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
  fi
  # A plain unmount, never a lazy one: what cannot go yet goes with the
  # namespace, which nothing outside it shares.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || echo "in-root.sh: ${mounted[i]} stays mounted until the namespace ends" >&2
  done
}
trap cleanup EXIT

# The root a mount point of its own, as / is on a machine: a mount namespace
# made inside the root (a test of this very script) can then change its
# propagation.
mount --bind "$root" "$root"
mounted+=("$root")
mount_into proc proc -t proc
mount_into sysfs sys -t sysfs
# dev and the two file systems mounted under it, each bound by itself: a
# recursive bind would bring whatever else the host has under /dev too.
mount_into /dev dev --bind
mount_into /dev/pts dev/pts --bind
mount_into /dev/shm dev/shm --bind
if [ -n "$x11" ]; then
  mkdir -p /tmp/.X11-unix
  mount_into /tmp/.X11-unix tmp/.X11-unix --bind
fi

status=0
chroot "$root" "$@" || status=$?
exit "$status"
