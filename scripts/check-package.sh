#!/usr/bin/env bash
# Installs the built Debian package on a fresh Debian 12 root as a user does,
# `apt-get install ./tunepack_<version>_amd64.deb`, checks that every package
# it depends on came with it, and starts the program as the menu does, from
# the installed desktop entry's Exec line, until its window is mapped on an
# Xvfb display of the host. Not a test: run it by hand, as root, with the
# network at hand (it installs debootstrap, Xvfb and xdotool on the host); it
# takes a few minutes. The root stays in the work folder for a look.
#
# Usage: scripts/check-package.sh <tunepack_*.deb> [work-dir]
#        (work-dir: by default a new folder in /var/tmp)
set -euo pipefail
root_of_project=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] && [ -f "$1" ] || { echo "usage: scripts/check-package.sh <tunepack_*.deb> [work-dir]" >&2; exit 2; }
deb=$(realpath "$1")
source "$root_of_project/scripts/install-missing.sh"
install_missing debootstrap xvfb xdotool
work=${2:-$(mktemp -d /var/tmp/tunepack-package.XXXXXX)}
mkdir -p "$work"
source "$root_of_project/scripts/fresh-root.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
is_installed() { chroot "$root" dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

began=$(date +%s)
root=$work/package
fresh_root bookworm "$root"
name=$(basename "$deb")
cp "$deb" "$root/root/$name"
before=$(packages "$root")

start=$(date +%s)
run_in_root "$root" sh -c "cd /root && apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ./$name" \
  >"$work/apt.log" 2>&1 || fail "apt-get did not install $name (see $work/apt.log)"
installing=$(($(date +%s) - start))
after=$(packages "$root")

is_installed tunepack || fail "tunepack is not installed"
# Each entry of Depends, versions dropped, alternatives joined by "|".
depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/ //g')
count=0
for entry in ${depends//,/ }; do
  found=
  for alternative in ${entry//|/ }; do
    is_installed "$alternative" && found=yes
  done
  [ -n "$found" ] || fail "$entry, a dependency, is not installed"
  count=$((count + 1))
done
echo "$name: apt-get installed $((after - before)) packages in ${installing} s; tunepack and its $count dependencies are installed"

# As a menu starts it: the Exec line without its field codes, in the
# environment of a bare session.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tunepack.desktop" | sed 's/ *%[a-zA-Z]//g')
[ -n "$command" ] || fail "the desktop entry has no Exec line"
start_display
start=$(date +%s)
setsid bash "$root_of_project/scripts/in-root.sh" --x11 "$root" env -i DISPLAY="$display" HOME=/root PATH=/usr/local/bin:/usr/bin:/bin \
  sh -c "exec $command" >"$work/program.log" 2>&1 &
in_root=$!
wait_for_window 60 || fail "no window from '$command' within a minute (see $work/program.log)"
echo "'$command' from the desktop entry: window mapped after $(($(date +%s) - start)) s"
[ ! -s "$work/program.log" ] || { echo "The program wrote:"; cat "$work/program.log"; }
kill -- "-$in_root"
wait "$in_root" || true
in_root=
echo "PASS in $(($(date +%s) - began)) s (root: $root)"
