#!/usr/bin/env bash
# Starts the built program in a real X window (Xvfb, no window manager),
# enters tracks with the keyboard, picks a number with the mouse, takes a
# screenshot, and checks from outside the process what a person would see,
# reading the fields, the chooser and the lists through the accessibility bus;
# then moves the window by its title bar and by the window menu's Move.
# Usage: realwindow.sh <Tunepack executable> <screenshot.png>
set -euo pipefail
exe=$1
shot=$2
source "$(dirname "$0")/x11.sh"
require_x11

start_xvfb
start_session_bus
start_accessibility_bus
launch "$exe"
[ "$(xdotool getwindowname "$main")" = "Tunepack" ] || fail "caption is $(xdotool getwindowname "$main")"
geometry "$main"
[ "$WIDTH" = 473 ] && [ "$HEIGHT" = 340 ] || fail "window is ${WIDTH}x${HEIGHT}, not 473x340"

tracks=("3 20" "4 5" "2 59" "12 0" "9 9")
xdotool windowfocus --sync "$main"
for track in "${tracks[@]}"; do
  type_track $track
done
mapfile -t rows < <(track_rows "${tracks[@]}")
screenreader rows 曲リスト "${rows[@]}"
screenreader rows 組み合わせ一覧
tracks_drawn() {
  screenshot "$work/before.png"
  rows_drawn "$work/before.png" 曲リスト "${track_list[@]}" \
    && rows_drawn "$work/before.png" 組み合わせ一覧 "${result_list[@]}"
}
wait_for 3 tracks_drawn || fail "the screen does not show the ${#tracks[@]} track rows and a blank result list"

# Minutes typed, then a press on the chooser, which empties the fields and
# opens its list: a pop-up window of its own, 42 pixels wide.
xdotool type 5
screenreader text 分 5
point $(middle chooser)
xdotool click 1
wait_for 3 find_popup popup_width_is 42 || fail "the chooser's list did not open"
screenreader text 分 ""
# It leaves the keys to the minutes field, where the focus is.
xdotool type 7
screenreader text 分 7
find_popup popup_width_is 42 || fail "typing closed the chooser's list"

# Item 3 of the list, clicked.
item=$(screenreader item 3)
xdotool mousemove $item click 1
screenreader text chooser 3
mapfile -t results < <(screenreader listing 3 "${tracks[@]/ /:}")
screenreader rows 組み合わせ一覧 "${results[@]}"
screenreader text 分 ""
screenreader text 秒 ""
results_drawn() { screenshot "$work/after.png"; rows_drawn "$work/after.png" 組み合わせ一覧 "${result_list[@]}"; }
wait_for 3 results_drawn || fail "the screen does not show the ${#results[@]} result rows the list reads"
convert "$work/after.png" -crop "473x340+$X+$Y" +repage "$shot"

# With no window manager the program moves its window itself: by a drag on
# the title bar, and after the window menu's Move, with the pointer until a
# click.
x0=$X y0=$Y
drag $(title_bar) 60 40
moved_by() { geometry "$main"; [ "$X,$Y" = "$((x0 + $1)),$((y0 + $2))" ]; }
wait_for 3 moved_by 60 40 || fail "dragging the title bar by 60,40 moved the window from $x0,$y0 to $X,$Y"
x0=$X y0=$Y
point $(middle icon)
xdotool click 1
wait_for 3 window_menu_shown || fail "the window menu did not open below the icon"
xdotool key m
# The pointer moves in steps of 10,5 until the window has followed it by
# whole steps.
follows() { xdotool mousemove_relative -- 10 5; geometry "$main"; [ "$X" -gt "$x0" ] && [ $((X - x0)) = $((2 * (Y - y0))) ]; }
wait_for 3 follows || fail "after the window menu's Move the window went from $x0,$y0 to $X,$Y"
xdotool click 1
ended && fail "the program has ended"
echo "window $main: Tunepack 473x340; the ${#tracks[@]} tracks and the ${#results[@]} rows of 3 out of" \
  "${#tracks[@]} read through the accessibility bus and shown on the screen; moved by its title bar and" \
  "the window menu's Move; screenshot in $shot"
