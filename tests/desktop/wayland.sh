#!/usr/bin/env bash
# Starts the built program as a native Wayland client of weston (headless,
# drawn in memory) and checks that it comes up there with its own frame and
# its size, and tells the compositor that this size is both its least and its
# most: from the protocol the program speaks, from a screenshot, and from the
# accessibility bus, which tells where the frame's parts are.
# Usage: wayland.sh <Tunepack executable>
# weston, Qt's Wayland platform or a tool missing: see tests/missing.sh.
set -euo pipefail
exe=$1
source "$(dirname "$0")/common.sh"
require_tools weston weston-screenshooter convert
require_accessibility
# libqwayland-generic.so on Qt 6.4 and 6.8, libqwayland.so on 6.11.
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null \
  || compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland.so" >/dev/null \
  || missing "Qt's Wayland platform (qt6-wayland)"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A plain background and no panel, so that the window is all there is to see.
background=51,102,153
cat >"$work/weston.ini" <<'EOF_INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff336699
EOF_INI
start_session_bus
start_accessibility_bus
weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --socket=tunepack --debug >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 5 test -S "$XDG_RUNTIME_DIR/tunepack" || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=tunepack

WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$exe" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 10 grep -q 'set_window_geometry' "$work/app.log" || fail "the window was never shown"

# An object is written xdg_toplevel@16 up to libwayland 1.22, xdg_toplevel#16 since.
grep -q 'xdg_toplevel[@#][0-9]*\.set_min_size(473, 340)' "$work/app.log" || fail "no minimum size of 473x340"
grep -q 'xdg_toplevel[@#][0-9]*\.set_max_size(473, 340)' "$work/app.log" || fail "no maximum size of 473x340"
grep -q 'xdg_surface[@#][0-9]*\.set_window_geometry(0, 0, 473, 340)' "$work/app.log" || fail "the window is not 473x340"
# The frame is the program's own: it asks for none from the compositor.
grep -q 'decoration' "$work/app.log" && fail "the program asked for a decoration"

# A Wayland client does not know where it is: the places the bus tells are
# the window's own coordinates.
eval "$(screenreader layout)" || fail "the controls could not be read through the accessibility bus"

# weston fades the desktop in: the screenshot counts once the background has
# its colour, and the window is drawn on it.
shown() {
  rm -f "$work"/wayland-screenshot*.png
  (cd "$work" && weston-screenshooter) || return 1
  shot=$(ls "$work"/wayland-screenshot*.png)
  [ "$(convert "$shot" -format '%[pixel:p{0,0}]' info:)" = "srgb($background)" ] || return 1
  # Everything that is not the background is the window, and nothing around it.
  box=$(convert "$shot" -trim -format '%wx%h%O' info:)
  [ "${box%%+*}" = 473x340 ]
}
wait_for 10 shown || fail "what is on the screen is ${box:-nothing}, not the 473x340 window"
read -r left top <<<"$(sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/' <<<"$box")"
kill -0 "$app" || fail "the program ended: $(tail -5 "$work/app.log")"

# Its title bar, drawn by the program.
convert "$shot" -crop "473x340+$left+$top" +repage "$work/window.png"
title=$("$python" "$desktop_tests/titlebar.py" "$work/window.png" "$frame_border" "$title_height" \
  $((icon[0] + icon[2])) "${minimize_button[0]}") || fail "the title bar on the screen is not the one the program draws"
echo "Tunepack on weston: 473x340 at $left,$top with its own frame, size fixed; $title"
