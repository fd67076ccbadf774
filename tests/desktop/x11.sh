# Helpers for the tests that start the built program in a real X window and
# drive it from outside the process. Sourced; the caller sets `set -euo pipefail`.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# An X server of 1024x768 pixels of its own; sets DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_for 5 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
}

# A D-Bus session bus of its own, so that nothing the test starts finds the
# user's or starts one that outlives the test. Not forked off, so that it is
# a child of the test and ends with it even when the test is killed.
start_session_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" 2>"$work/bus.log" &
  pids+=($!)
  wait_for 5 test -s "$work/bus.address" || fail "the session bus did not start: $(cat "$work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# Sets X, Y, WIDTH and HEIGHT of a window, in root coordinates.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# The mapped window captioned Tunepack, wider than a pop-up.
main_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Tunepack$' 2>/dev/null); do
    geometry "$w"
    if [ "$WIDTH" -gt 100 ]; then echo "$w"; return 0; fi
  done
  return 1
}

# Starts the program; sets `app` (its process) and `main` (its window).
launch() {
  QT_QPA_PLATFORM=xcb "$1" 2>>"$work/app.log" &
  app=$!
  pids+=("$app")
  main=""
  wait_for 10 main_window >/dev/null || fail "no window captioned Tunepack: $(tail -5 "$work/app.log")"
  main=$(main_window)
}

# Whether the program has ended.
ended() { ! kill -0 "$app" 2>/dev/null; }

# The number of colours in a rectangle of a screenshot, given in the
# coordinates of a window whose top-left corner is at X, Y.
colours() { convert "$1" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage -format %k info:; }

screenshot() { import -window root "$1"; }

# Points of the main window, in its own coordinates: the frame is a 4-pixel
# border around a 19-pixel title bar and the client area.
title=(200 12)
icon=(14 13)
minimize_button=(425 13)
close_button=(459 13)
chooser=($((4 + 121 + 71 + 15)) $((23 + 13 + 22 + 9)))
# Where the chooser's list and the window menu open: below the chooser and
# below the icon.
chooser_list=($((4 + 121 + 71)) $((23 + 13 + 22 + 19)))
window_menu=(6 21)
minutes_field=($((4 + 15 + 17)) $((23 + 13 + 25)) 24 15)
# The first rows of the track list and the result list: x, y, width, height.
track_rows=($((4 + 15 + 17)) $((23 + 13 + 63)) 66 24)
result_list=($((4 + 121 + 15)) $((23 + 13 + 63)) 298 204)

# Moves the pointer to a point of the window at X, Y.
point() { xdotool mousemove $((X + $1)) $((Y + $2)); }

# A visible window other than the main window for which the command given
# succeeds; sets POPUP_X, POPUP_Y, POPUP_WIDTH and POPUP_HEIGHT to its
# geometry, which the command may test.
find_popup() {
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$w" = "$main" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/POPUP_/')"
    "$@" && return 0
  done
  return 1
}
popup_width_is() { [ "$POPUP_WIDTH" = "$1" ]; }
# Top-left corner at x, y (root coordinates), and no sliver of a window.
popup_at() { [ "$POPUP_X,$POPUP_Y" = "$1,$2" ] && [ "$POPUP_WIDTH" -gt 20 ]; }
window_at() { find_popup popup_at "$@"; }

# Types minutes and seconds, each ended with Enter, into the focused window.
type_track() {
  xdotool type --delay 40 "$1"; xdotool key Return
  xdotool type --delay 40 "$2"; xdotool key Return
}
