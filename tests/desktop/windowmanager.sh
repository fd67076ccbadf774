#!/usr/bin/env bash
# Starts the built program under a real window manager in Xvfb, several fresh
# starts, and checks from outside the process, with xdotool, xprop and
# wmctrl, that the window keeps its own behaviours there: centred at the
# start; a size that neither the window manager's commands nor its own edges
# change; a double click on the title bar that rolls the window up and down in
# place; a title bar that moves it; the window menu's Move; the chooser's
# list above the chooser near the bottom of the screen; the minimize
# button, with typing going on after a restore, read back through the
# accessibility bus; and the three ways to close.
# Usage: windowmanager.sh <Tunepack executable> <openbox|xfwm4|mutter|kwin> [starts]
# The window manager or a tool missing: see tests/missing.sh.
set -euo pipefail
exe=$1
wm=$2
starts=${3:-5}
source "$(dirname "$0")/x11.sh"

case $wm in
  openbox | xfwm4 | mutter) command=$wm ;;
  kwin) command=kwin_x11 ;;
  *) fail "unknown window manager $wm" ;;
esac
require_x11
require_tools xprop wmctrl "$command"

start_xvfb
start_session_bus
start_accessibility_bus
# Nothing the window manager starts may keep this script's output open.
# xfwm4 and mutter would start an accessibility bus of their own, which
# outlives them.
case $wm in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  xfwm4) NO_AT_BRIDGE=1 xfwm4 --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  mutter) NO_AT_BRIDGE=1 mutter --x11 --sm-disable >"$work/wm.log" 2>&1 & ;;
  kwin) kwin_x11 >"$work/wm.log" 2>&1 & ;;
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

# The window manager handles requests in the order they come: once a state
# asked for after others shows, it has handled those before.
window_manager_caught_up() {
  above() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
  not_above() { ! above; }
  wmctrl -i -r "$main" -b add,above
  wait_for 3 above || fail "start $start: $wm did not keep the window above others"
  wmctrl -i -r "$main" -b remove,above
  wait_for 3 not_above || fail "start $start: $wm kept the window above others"
}

# A click on the icon opens the window menu below it, where the window is.
open_window_menu() {
  geometry "$main"
  point $(middle icon)
  xdotool click 1
  wait_for 3 window_menu_shown || fail "start $start: $1: the window menu did not open below the icon"
}
menu_closed() { ! window_menu_shown; }

# The chooser's list and the window menu open where the window is.
expect_popups_in_place() {
  geometry "$main"
  point $(middle chooser)
  xdotool click 1
  wait_for 3 window_at $(below chooser) || fail "start $start: $1: the chooser's list did not open below the chooser"
  xdotool key Escape
  closed() { ! window_at $(below chooser); }
  wait_for 3 closed || fail "start $start: Escape did not close the chooser's list"
  open_window_menu "$1"
  xdotool key Escape
  wait_for 3 menu_closed || fail "start $start: Escape did not close the window menu"
}

# Near the bottom of the screen, the chooser's list opens above the chooser,
# for a press and for Alt+Down alike, so that none of its items is off the
# screen.
expect_list_above_near_the_bottom() {
  wmctrl -i -r "$main" -e "0,-1,$((screen_height - chooser[1] - chooser[3] - 10)),-1,-1"
  near_bottom() { geometry "$main"; [ $((Y + chooser[1] + chooser[3])) -ge $((screen_height - 40)) ]; }
  wait_for 3 near_bottom || fail "start $start: $wm kept the window at $X,$Y, away from the bottom of the screen"
  popup_above() { [ "$POPUP_X" = $((X + chooser[0])) ] && [ $((POPUP_Y + POPUP_HEIGHT)) = $((Y + chooser[1])) ] && [ "$POPUP_WIDTH" -gt 20 ]; }
  above() { find_popup popup_above; }
  closed() { ! find_popup popup_above; }
  point $(middle chooser)
  xdotool click 1
  wait_for 3 above || fail "start $start: near the bottom, a press opened no list above the chooser"
  xdotool key Escape
  wait_for 3 closed || fail "start $start: Escape did not close the chooser's list"
  xdotool key alt+Down
  wait_for 3 above || fail "start $start: near the bottom, Alt+Down opened no list above the chooser"
  xdotool key Escape
  wait_for 3 closed || fail "start $start: Escape did not close the chooser's list opened by Alt+Down"
}

iconic() { xprop -id "$main" WM_STATE | grep -q 'window state: Iconic'; }
normal() { xprop -id "$main" WM_STATE | grep -q 'window state: Normal'; }
active() { xprop -root _NET_ACTIVE_WINDOW | grep -qE "# $(printf '0x%x' "$main")(,|\$)"; }

for start in $(seq "$starts"); do
  launch "$exe"
  wait_for 3 normal || fail "start $start: $wm did not manage the window"
  geometry "$main"
  x=$(( (screen_width - 473) / 2 )) y=$(( (screen_height - 340) / 2 ))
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
  window_manager_caught_up
  expect_geometry "$here 473x340" "after maximize and full screen"
  # Asked for a size that does not fit below it, a window manager may move
  # the window up to keep it on the screen; the size stays.
  wmctrl -i -r "$main" -e 0,-1,-1,700,600
  window_manager_caught_up
  geometry "$main"
  [ "${WIDTH}x$HEIGHT" = 473x340 ] || fail "start $start: resized to ${WIDTH}x$HEIGHT by wmctrl"
  here="$X,$Y"

  # A double click on the title bar rolls the window up, and back down, in place.
  point $(title_bar)
  xdotool click --repeat 2 --delay 80 1
  rolled_up=$((2 * frame_border + title_height))
  expect_geometry "$here 473x$rolled_up" "after a double click on the title bar"
  expect_size_limits 473 "$rolled_up"
  xdotool click --repeat 2 --delay 80 1
  expect_geometry "$here 473x340" "after a second double click"
  expect_size_limits 473 340

  # The edges and corners resize nothing; the title bar moves the window.
  drag $((WIDTH - 2)) $((HEIGHT / 2)) 40 0
  drag $((WIDTH / 2)) $((HEIGHT - 2)) 0 40
  drag $((WIDTH - 2)) $((HEIGHT - 2)) 40 40
  drag 1 1 -40 -40
  expect_geometry "$here 473x340" "after dragging the edges"
  # Some window managers (KWin) move from where they took the pointer over,
  # one step of the drag after the press.
  drag $(title_bar) 60 40
  followed() { local x0=$1 y0=$2; geometry "$main"; [ $((X - x0)) -ge 54 ] && [ $((X - x0)) -le 60 ] && [ $((Y - y0)) -ge 36 ] && [ $((Y - y0)) -le 40 ] && [ "$HEIGHT" = 340 ]; }
  wait_for 3 followed "$X" "$Y" || fail "start $start: dragging the title bar by 60,40 moved the window to $X,$Y"
  expect_popups_in_place "after a move by the window manager"

  # The window menu's Move: the window manager moves the window by the arrow
  # keys once it has taken the keyboard (until then they go to the program's
  # field, which Right leaves as it is).
  open_window_menu "for its Move"
  left_at=$X
  xdotool key m
  moved_right() { xdotool key Right; geometry "$main"; [ "$X" -gt "$left_at" ]; }
  wait_for 3 moved_right || fail "start $start: the window menu's Move did not move the window (at $X,$Y)"
  xdotool key Return

  expect_list_above_near_the_bottom

  # Minimized by its button; typing goes on once it is restored.
  point $(middle minimize_button)
  xdotool click 1
  wait_for 3 iconic || fail "start $start: the minimize button did not minimize"
  wmctrl -i -a "$main"
  wait_for 3 normal || fail "start $start: the window was not restored"
  wait_for 3 active || fail "start $start: the restored window is not active"
  geometry "$main"
  type_track 5 30
  screenreader rows 曲リスト " 1 _ 05:30" || fail "start $start: the track typed after the restore is not listed"

  # The close button, the window menu's Close and Alt+F4 each end the program.
  case $((start % 3)) in
    1) point $(middle close_button); xdotool click 1; way="the close button" ;;
    2) open_window_menu "for its Close"; xdotool key c; way="the window menu's Close" ;;
    0) xdotool key alt+F4; way="Alt+F4" ;;
  esac
  wait_for 3 ended || fail "start $start: $way did not close the window"
  status=0
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "start $start: the program ended with status $status: $(tail -5 "$work/app.log")"
  echo "start $start under $wm: all behaviours held"
done
