# What the by-hand checks on fresh Debian 12 roots share: a root of the
# minimal variant (made once per work folder, then copied for each use) with
# what a chroot needs of the host, an Xvfb display on the host that programs
# in the roots reach through its socket, and the count of installed packages.
# Sourced with `work` set to the work folder; the caller sets
# `set -euo pipefail` and installs debootstrap, xvfb and xdotool on the host.

mirror=http://deb.debian.org/debian
mounted=()
# A process group started in a root with setsid (the program, or a set-up
# still running when no window came): ended before the root's mounts go.
in_root=
xvfb=

fresh_cleanup() {
  local i
  [ -n "$in_root" ] && kill -- "-$in_root" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap fresh_cleanup EXIT

# A new root of Debian 12's minimal variant at $1, with the host's name
# service settings and its proc, sys, dev and X11 socket folder bound in.
fresh_root() {
  local root=$1 fs
  if [ ! -d "$work/pristine" ]; then
    debootstrap --variant=minbase bookworm "$work/pristine" "$mirror" >"$work/debootstrap.log"
  fi
  cp -a "$work/pristine" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  for fs in proc sys dev tmp/.X11-unix; do
    mkdir -p "$root/$fs"
    mount --rbind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
  done
}

# Starts Xvfb on the host and sets `display` to its name.
start_display() {
  mkdir -p /tmp/.X11-unix
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$(cat "$work/display")"
}

# Waits until a window named Tunepack is mapped on the display, for at most
# $1 seconds.
wait_for_window() {
  local deadline=$(($(date +%s) + $1))
  until DISPLAY=$display xdotool search --onlyvisible --name '^Tunepack$' >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.5
  done
}

packages() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
