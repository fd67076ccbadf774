#!/usr/bin/env bash
# Starts the built program under a real window manager in Xvfb, several fresh
# starts, and checks from outside the process, with xdotool, xprop and
# wmctrl, that the window keeps its own behaviours there: centred at the
# start; a size that neither the window manager's commands nor its own edges
# change; a double click on the title bar that rolls the window up and down in
# place; a title bar that moves it; the window menu's Move; the minimize
# button, with typing going on after a restore; and the three ways to close.
# Usage: windowmanager.sh <Tunepack executable> <openbox|xfwm4|mutter|kwin> [starts]
set -euo pipefail
exe=$1
wm=$2
starts=${3:-5}
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/../../scripts/install-missing.sh"

start_xvfb
start_session_bus
# Nothing the window manager starts may keep this script's output open.
case $wm in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  # xfwm4 would start the accessibility bus, which outlives it.
  xfwm4) NO_AT_BRIDGE=1 xfwm4 --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  # Heavier, for trying by hand: installed when asked for.
  mutter) install_missing mutter; NO_AT_BRIDGE=1 mutter --x11 --sm-disable >"$work/wm.log" 2>&1 & ;;
  kwin) install_missing kwin-x11; kwin_x11 >"$work/wm.log" 2>&1 & ;;
  *) fail "unknown window manager $wm" ;;
esac
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "$wm did not start: $(cat "$work/wm.log")"

# Fails unless the main window's geometry is, after at most 3 seconds,
# "x,y widthxheight" as given.
expect_geometry() {
  local want=$1 what=$2
  is() { geometry "$main"; [ "$X,$Y ${WIDTH}x$HEIGHT" = "$want" ]; }
  wait_for 3 is || fail "start $start: $what: window at $X,$Y ${WIDTH}x$HEIGHT, not $want"
}

# The outer size is both the least and the most the window may have.
expect_size_limits() {
  local hints
  hints=$(xprop -id "$main" WM_NORMAL_HINTS)
  grep -q "program specified minimum size: $1 by $2" <<<"$hints" \
    && grep -q "program specified maximum size: $1 by $2" <<<"$hints" \
    || fail "start $start: size limits are not $1x$2: $hints"
}

drag() { # from x y, by dx dy in ten steps, in window coordinates
  point "$1" "$2"
  xdotool mousedown 1
  for _ in $(seq 10); do xdotool mousemove_relative -- $(($3 / 10)) $(($4 / 10)); sleep 0.02; done
  xdotool mouseup 1
}

# A click on the icon opens the window menu below it, where the window is.
open_window_menu() {
  geometry "$main"
  point "${icon[@]}"
  xdotool click 1
  wait_for 3 window_at $((X + window_menu[0])) $((Y + window_menu[1])) \
    || fail "start $start: $1: the window menu did not open below the icon"
}
menu_closed() { ! window_at $((X + window_menu[0])) $((Y + window_menu[1])); }

# The chooser's list and the window menu open where the window is.
expect_popups_in_place() {
  geometry "$main"
  point "${chooser[@]}"
  xdotool click 1
  wait_for 3 window_at $((X + chooser_list[0])) $((Y + chooser_list[1])) \
    || fail "start $start: $1: the chooser's list did not open below the chooser"
  xdotool key Escape
  closed() { ! window_at $((X + chooser_list[0])) $((Y + chooser_list[1])); }
  wait_for 3 closed || fail "start $start: Escape did not close the chooser's list"
  open_window_menu "$1"
  xdotool key Escape
  wait_for 3 menu_closed || fail "start $start: Escape did not close the window menu"
}

iconic() { xprop -id "$main" WM_STATE | grep -q 'window state: Iconic'; }
normal() { xprop -id "$main" WM_STATE | grep -q 'window state: Normal'; }

for start in $(seq "$starts"); do
  launch "$exe"
  wait_for 3 normal || fail "start $start: $wm did not manage the window"
  geometry "$main"
  x=$(( (1024 - 473) / 2 )) y=$(( (768 - 340) / 2 ))
  (( X >= x - 1 && X <= x + 1 && Y >= y - 1 && Y <= y + 1 )) \
    || fail "start $start: window at $X,$Y, not centred"
  here="$X,$Y"
  expect_popups_in_place "right after the start"

  # Nothing the window manager offers changes the size.
  expect_size_limits 473 340
  allowed=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
  grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$allowed" && fail "start $start: $wm offers $allowed"
  wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
  wmctrl -i -r "$main" -b add,fullscreen
  sleep 0.5
  expect_geometry "$here 473x340" "after maximize and full screen"
  # Asked for a size that does not fit below it, a window manager may move
  # the window up to keep it on the screen; the size stays.
  wmctrl -i -r "$main" -e 0,-1,-1,700,600
  sleep 0.5
  geometry "$main"
  [ "${WIDTH}x$HEIGHT" = 473x340 ] || fail "start $start: resized to ${WIDTH}x$HEIGHT by wmctrl"
  here="$X,$Y"

  # A double click on the title bar rolls the window up, and back down, in place.
  point "${title[@]}"
  xdotool click --repeat 2 --delay 80 1
  expect_geometry "$here 473x27" "after a double click on the title bar"
  expect_size_limits 473 27
  xdotool click --repeat 2 --delay 80 1
  expect_geometry "$here 473x340" "after a second double click"
  expect_size_limits 473 340

  # The edges and corners resize nothing; the title bar moves the window.
  drag 471 150 40 0
  drag 200 338 0 40
  drag 471 338 40 40
  drag 1 1 -40 -40
  expect_geometry "$here 473x340" "after dragging the edges"
  # Some window managers (KWin) move from where they took the pointer over,
  # one step of the drag after the press.
  drag "${title[@]}" 60 40
  followed() { local x0=$1 y0=$2; geometry "$main"; [ $((X - x0)) -ge 54 ] && [ $((X - x0)) -le 60 ] && [ $((Y - y0)) -ge 36 ] && [ $((Y - y0)) -le 40 ] && [ "$HEIGHT" = 340 ]; }
  wait_for 3 followed "$X" "$Y" || fail "start $start: dragging the title bar by 60,40 moved the window to $X,$Y"
  expect_popups_in_place "after a move by the window manager"

  # The window menu's Move: the window manager moves the window by the arrow keys.
  open_window_menu "for its Move"
  xdotool key m
  sleep 0.3
  xdotool key Right Right Right Return
  moved_right() { geometry "$main"; [ "$X" -gt "${here%,*}" ] && [ "$X" -gt $((x + 60)) ]; }
  wait_for 3 moved_right || fail "start $start: the window menu's Move did not move the window (at $X,$Y)"
  geometry "$main"

  # Minimized by its button; typing goes on once it is restored.
  point "${minimize_button[@]}"
  xdotool click 1
  wait_for 3 iconic || fail "start $start: the minimize button did not minimize"
  wmctrl -i -a "$main"
  wait_for 3 normal || fail "start $start: the window was not restored"
  sleep 0.3
  geometry "$main"
  type_track 5 30
  track_listed() { screenshot "$work/typed.png"; [ "$(colours "$work/typed.png" "${track_rows[@]}")" -gt 1 ]; }
  wait_for 3 track_listed || fail "start $start: the typed track is not listed"

  # The close button, the window menu's Close and Alt+F4 each end the program.
  case $((start % 3)) in
    1) point "${close_button[@]}"; xdotool click 1; way="the close button" ;;
    2) open_window_menu "for its Close"; xdotool key c; way="the window menu's Close" ;;
    0) xdotool key alt+F4; way="Alt+F4" ;;
  esac
  wait_for 3 ended || fail "start $start: $way did not close the window"
  status=0
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "start $start: the program ended with status $status: $(tail -5 "$work/app.log")"
  echo "start $start under $wm: all behaviours held"
done
