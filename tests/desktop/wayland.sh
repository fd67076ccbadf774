#!/usr/bin/env bash
# Starts the built program as a native Wayland client of weston (headless,
# drawn in memory) and checks that it comes up there with its own frame and
# its size, and tells the compositor that this size is both its least and its
# most: from the protocol the program speaks and from a screenshot.
# Usage: wayland.sh <Tunepack executable>
set -euo pipefail
exe=$1
source "$(dirname "$0")/common.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A plain background and no panel, so that the window is all there is to see.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff336699
EOF
weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --socket=tunepack --debug >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 5 test -S "$XDG_RUNTIME_DIR/tunepack" || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=tunepack

WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$exe" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 10 grep -q 'set_window_geometry' "$work/app.log" || fail "the window was never shown"
sleep 0.5
kill -0 "$app" || fail "the program ended: $(tail -5 "$work/app.log")"

grep -q 'xdg_toplevel@[0-9]*\.set_min_size(473, 340)' "$work/app.log" || fail "no minimum size of 473x340"
grep -q 'xdg_toplevel@[0-9]*\.set_max_size(473, 340)' "$work/app.log" || fail "no maximum size of 473x340"
grep -q 'xdg_surface@[0-9]*\.set_window_geometry(0, 0, 473, 340)' "$work/app.log" || fail "the window is not 473x340"
# The frame is the program's own: it asks for none from the compositor.
grep -q 'decoration' "$work/app.log" && fail "the program asked for a decoration"

(cd "$work" && weston-screenshooter) || fail "no screenshot"
shot=$(ls "$work"/wayland-screenshot*.png)
# Everything that is not the background is the window, and nothing around it.
box=$(convert "$shot" -trim -format '%wx%h%O' info:)
[ "${box%%+*}" = 473x340 ] || fail "what is on the screen is $box, not the 473x340 window"
read -r left top <<<"$(sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/' <<<"$box")"
# Its title bar, drawn by the program: a gradient with the caption over it.
caption=$(convert "$shot" -crop "400x18+$((left + 4))+$((top + 4))" +repage -format %k info:)
[ "$caption" -gt 20 ] || fail "no title bar drawn ($caption colours)"
echo "Tunepack on weston: 473x340 at $left,$top with its own title bar ($caption colours), size fixed"
