#!/usr/bin/env bash
# Starts the built program in a real X window with the accessibility bus of
# a desktop session (at-spi2-core, on a private D-Bus session bus) switched
# on, as a screen reader finds it, and reads it through that bus with
# pyatspi while the keyboard drives it (accessibility.py).
# Usage: accessibility.sh <Tunepack executable>
# A tool or the bus's Python client missing: see tests/missing.sh.
set -euo pipefail
exe=$1
source "$(dirname "$0")/x11.sh"
require_x11

start_xvfb
start_session_bus
start_accessibility_bus
launch "$exe"
xdotool windowfocus --sync "$main"
"$python" "$desktop_tests/accessibility.py"
