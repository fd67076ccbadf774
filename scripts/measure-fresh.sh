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
source "$root_of_project/scripts/fresh-root.sh"

# A fresh root with the project cloned into it, as a user clones it.
project_root() {
  fresh_root bookworm "$1"
  git clone --quiet "$root_of_project" "$1/root/tunepack"
}

# The program's command: from the start to its window on a display of the host.
start_display
project_root "$work/start"
before=$(packages "$work/start")
start=$(date +%s)
# In a process group of its own, which its set-up and the program share.
setsid bash "$root_of_project/scripts/in-root.sh" --x11 "$work/start" env DISPLAY="$display" HOME=/root bash /root/tunepack/scripts/start.sh \
  >"$work/start.log" 2>&1 &
in_root=$!
wait_for_window 3600 || { echo "no window after an hour" >&2; exit 1; }
window=$(($(date +%s) - start))
after=$(packages "$work/start")
kill -- "-$in_root"
wait "$in_root" || true
in_root=
echo "start.sh: $((after - before)) packages installed, window after ${window} s"

# The test command, on another fresh root.
project_root "$work/test"
before=$(packages "$work/test")
start=$(date +%s)
status=0
run_in_root "$work/test" env HOME=/root bash /root/tunepack/scripts/test.sh >"$work/test.log" 2>&1 || status=$?
took=$(($(date +%s) - start))
after=$(packages "$work/test")
echo "test.sh: $((after - before)) packages installed, ran ${took} s, exit status $status"
