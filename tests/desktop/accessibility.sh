#!/usr/bin/env bash
# Starts the built program in a real X window with the accessibility bus of
# a desktop session (at-spi2-core, on a private D-Bus session bus) switched
# on, as a screen reader finds it, and reads it through that bus with
# pyatspi while the keyboard drives it (accessibility.py, or the script
# given with its arguments); the program must still run at the end.
# Usage: accessibility.sh <Tunepack executable> [script [argument...]]
# A tool or the bus's Python client missing: see tests/missing.sh.
set -euo pipefail
exe=$1
script=${2:-accessibility.py}
source "$(dirname "$0")/x11.sh"
require_x11

start_xvfb
start_session_bus
start_accessibility_bus
launch "$exe"
xdotool windowfocus --sync "$main"
"$python" "$desktop_tests/$script" "${@:3}"
! ended || fail "the program ended: $(tail -5 "$work/app.log")"
