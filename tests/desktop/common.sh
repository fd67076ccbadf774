# What every test here that drives the built program from outside shares:
# a temporary folder, the processes to stop at the end, failing, what is
# missing (tests/missing.sh), waiting, the session and accessibility buses.
# Sourced; the caller sets `set -euo pipefail`.

work=$(mktemp -d)
pids=()
# Stopped in the reverse order of their start, the program before its server,
# and waited for: an X server still going down when the next test's starts
# takes the new one's socket with it.
cleanup() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../missing.sh"

# Ends the test as `missing` does unless every command given is installed.
require_tools() {
  local absent=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || absent+=("$tool")
  done
  [ ${#absent[@]} -eq 0 ] || missing "${absent[*]}"
}

# The frame the program draws around its window: a border this wide around
# a title bar this high (its bottom line included) and the client area. The
# places of the controls come from the accessibility bus (screenreader.py).
frame_border=4
title_height=19

# Debian's Python, where python3-pyatspi installs the accessibility bus's client.
python=/usr/bin/python3
desktop_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Ends the test as `missing` does unless the accessibility bus and its
# Python client are there.
require_accessibility() {
  require_tools dbus-daemon dbus-send "$python" /usr/libexec/at-spi-bus-launcher
  "$python" -c 'import pyatspi' 2>/dev/null || missing "pyatspi (python3-pyatspi)"
}

# Runs the command until it succeeds, for at most $1 seconds.
wait_for() {
  local tries=$(( $1 * 20 ))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# A D-Bus session bus of its own, so that nothing the test starts finds the
# user's or starts one that outlives the test. Not forked off, so that it is
# a child of the test and ends with it even when the test is killed.
start_session_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" >"$work/bus.log" 2>&1 &
  pids+=($!)
  wait_for 5 test -s "$work/bus.address" || fail "the session bus did not start: $(cat "$work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus of a desktop session (at-spi2-core) on the session
# bus, switched on as when the user turns a screen reader on.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  pids+=($!)
  bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
  wait_for 10 bus_up || fail "the accessibility bus did not start: $(cat "$work/atspi.log")"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

# Reads the program through the accessibility bus (see screenreader.py).
screenreader() { "$python" "$desktop_tests/screenreader.py" "$@"; }
