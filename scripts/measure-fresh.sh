#!/usr/bin/env bash
# Measures the README's two commands on fresh Debian 12 roots, as a new user
# runs them: how many packages each installs, the time `scripts/start.sh`
# takes to show the window, and the time of `scripts/test.sh`. Not a test:
# run it by hand, as root, with the network at hand (it installs debootstrap,
# Xvfb and xdotool on the host); it takes half an hour or more.
#
# Usage: scripts/measure-fresh.sh [work-dir]   (default: a new folder in /var/tmp)
set -euo pipefail
root_of_project=$(cd "$(dirname "$0")/.." && pwd)
source "$root_of_project/scripts/install-missing.sh"
install_missing debootstrap xvfb xdotool git
work=${1:-$(mktemp -d /var/tmp/tunepack-fresh.XXXXXX)}
mkdir -p "$work"
mirror=http://deb.debian.org/debian

mounted=()
cleanup() {
  local i
  # The program, or the set-up still running in its root when no window
  # came, before the root's mounts go.
  [ -n "${starter:-}" ] && kill -- "-$starter" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# A root of Debian 12's minimal variant, with the project cloned into it as
# a user clones it, and what a chroot needs of the host.
fresh_root() {
  local root=$1
  if [ ! -d "$work/pristine" ]; then
    debootstrap --variant=minbase bookworm "$work/pristine" "$mirror" >"$work/debootstrap.log"
  fi
  cp -a "$work/pristine" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone --quiet "$root_of_project" "$root/root/tunepack"
  for fs in proc sys dev tmp/.X11-unix; do
    mkdir -p "$root/$fs"
    mount --rbind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
  done
}

packages() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }

# The program's command: from the start to its window on a display of the host.
mkdir -p /tmp/.X11-unix
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(cat "$work/display")"

fresh_root "$work/start"
before=$(packages "$work/start")
start=$(date +%s)
# In a process group of its own, which its set-up and the program share.
setsid chroot "$work/start" env DISPLAY="$display" HOME=/root bash /root/tunepack/scripts/start.sh \
  >"$work/start.log" 2>&1 &
starter=$!
until DISPLAY=$display xdotool search --onlyvisible --name '^Tunepack$' >/dev/null 2>&1; do
  sleep 0.5
  [ $(($(date +%s) - start)) -lt 3600 ] || { echo "no window after an hour" >&2; exit 1; }
done
window=$(($(date +%s) - start))
after=$(packages "$work/start")
kill -- "-$starter"
wait "$starter" || true
starter=
echo "start.sh: $((after - before)) packages installed, window after ${window} s"

# The test command, on another fresh root.
fresh_root "$work/test"
before=$(packages "$work/test")
start=$(date +%s)
status=0
chroot "$work/test" env HOME=/root bash /root/tunepack/scripts/test.sh >"$work/test.log" 2>&1 || status=$?
took=$(($(date +%s) - start))
after=$(packages "$work/test")
echo "test.sh: $((after - before)) packages installed, ran ${took} s, exit status $status"
