# Helpers for the tests that start the built program in a real X window and
# drive it from outside the process. Sourced; the caller sets `set -euo pipefail`.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# What every test in a real X window needs; `missing` without it.
require_x11() {
  require_tools Xvfb xdotool import convert
  require_accessibility
}

# An X server of its own, its screen this many pixels wide and high; sets DISPLAY.
screen_width=1024
screen_height=768
start_xvfb() {
  local attempt
  # Now and then a display that Xvfb has announced takes no client (seen
  # with several X servers starting at once); another Xvfb then does.
  for attempt in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for 5 test -s "$work/display" || fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    wait_for 5 xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    echo "Xvfb's display $DISPLAY takes no client (attempt $attempt): $(tail -3 "$work/xvfb.log")" >&2
    kill "${pids[-1]}" 2>/dev/null || true
    : >"$work/display"
  done
  fail "no Xvfb display took a client"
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

# Starts the program; sets `app` (its process) and `main` (its window), and
# reads from the accessibility bus where its controls are: icon, chooser,
# minutes_field... as arrays of x, y, width and height in window coordinates.
launch() {
  QT_QPA_PLATFORM=xcb "$1" 2>>"$work/app.log" &
  app=$!
  pids+=("$app")
  main=""
  wait_for 10 main_window >/dev/null || fail "no window captioned Tunepack: $(tail -5 "$work/app.log")"
  main=$(main_window)
  local layout
  layout=$(screenreader layout) || fail "the controls could not be read through the accessibility bus"
  eval "$layout"
}

# Whether the program has ended.
ended() { ! kill -0 "$app" 2>/dev/null; }

# The number of colours in a rectangle of a screenshot, given in the
# coordinates of a window whose top-left corner is at X, Y.
colours() { convert "$1" -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage -format %k info:; }

screenshot() { import -window root "$1"; }

# Whether a screenshot shows the rows of a list where the accessibility bus
# says they lie: something drawn in the band of each row, and nothing but the
# background below the last. Takes the screenshot, the list's name and the
# list's place (x, y, width and height in window coordinates).
rows_drawn() {
  local shot=$1 name=$2 left=$3 top=$4 width=$5 height=$6 bottom=$4 x y w h
  while read -r x y w h; do
    [ "$(colours "$shot" "$x" "$y" "$w" "$h")" -gt 1 ] || return 1
    bottom=$((y + h))
  done < <(screenreader bands "$name")
  [ "$bottom" -ge $((top + height)) ] \
    || [ "$(colours "$shot" "$left" "$bottom" "$width" $((top + height - bottom)))" -eq 1 ]
}

# Points of a control read by launch, in window coordinates: its middle, and
# the corner below its left edge, where a pop-up it opens appears.
middle() { local -n r=$1; echo $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)); }
below() { local -n r=$1; echo "${r[0]}" $((r[1] + r[3])); }
# A point of the title bar: between the icon and the minimize button.
title_bar() { echo $(((icon[0] + icon[2] + minimize_button[0]) / 2)) $((icon[1] + icon[3] / 2)); }

# Moves the pointer to a point of the window at X, Y.
point() { xdotool mousemove $((X + $1)) $((Y + $2)); }

# Drags from x y (window coordinates) by dx dy, in ten steps paced as a hand
# moves.
drag() {
  point "$1" "$2"
  xdotool mousedown 1
  for _ in $(seq 10); do xdotool mousemove_relative -- $(($3 / 10)) $(($4 / 10)); sleep 0.02; done
  xdotool mouseup 1
}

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
# A pop-up at a point of the main window.
window_at() { find_popup popup_at $((X + $1)) $((Y + $2)); }
# Whether the window menu shows, below the icon.
window_menu_shown() { window_at $(below icon); }

# Types minutes and seconds, each ended with Enter, into the focused window.
type_track() {
  xdotool type --delay 40 "$1"; xdotool key Return
  xdotool type --delay 40 "$2"; xdotool key Return
}

# The rows of the track list for tracks given as "minutes seconds".
track_rows() {
  local n=0 track m s
  for track in "$@"; do
    n=$((n + 1))
    read -r m s <<<"$track"
    printf '%2d _ %02d:%02d\n' "$n" "$m" "$s"
  done
}
