#!/usr/bin/env bash
# Starts the built program in a real X window with the accessibility bus of
# a desktop session (at-spi2-core, on a private D-Bus session bus) switched
# on, as a screen reader finds it, and reads it through that bus with
# pyatspi while the keyboard drives it (accessibility.py).
# Usage: accessibility.sh <Tunepack executable>
set -euo pipefail
exe=$1
source "$(dirname "$0")/x11.sh"

start_xvfb
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 10 bus_up || fail "the accessibility bus did not start: $(cat "$work/atspi.log")"
# What a desktop does when the user turns a screen reader on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

launch "$exe"
xdotool windowfocus --sync "$main"
# Debian's Python, where python3-pyatspi is installed.
/usr/bin/python3 "$(dirname "$0")/accessibility.py"
