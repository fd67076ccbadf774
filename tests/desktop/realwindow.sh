#!/usr/bin/env bash
# Starts the built program in a real X window (Xvfb, no window manager),
# enters tracks with the keyboard, picks a number with the mouse, takes a
# screenshot, and checks from outside the process what a person would see.
# Usage: realwindow.sh <Tunepack executable> <screenshot.png>
set -euo pipefail
exe=$1
shot=$2
source "$(dirname "$0")/x11.sh"

start_xvfb
start_session_bus
launch "$exe"
[ "$(xdotool getwindowname "$main")" = "Tunepack" ] || fail "caption is $(xdotool getwindowname "$main")"
geometry "$main"
[ "$WIDTH" = 473 ] && [ "$HEIGHT" = 340 ] || fail "window is ${WIDTH}x${HEIGHT}, not 473x340"

result_area() { colours "$1" "${result_list[@]}"; }

xdotool windowfocus --sync "$main"
for track in "3 20" "4 5" "2 59" "12 0" "9 9"; do
  type_track $track
done
tracks_shown() { screenshot "$work/before.png"; [ "$(colours "$work/before.png" "${track_rows[@]}")" -gt 1 ]; }
wait_for 3 tracks_shown || fail "the track list is blank"
[ "$(result_area "$work/before.png")" -eq 1 ] || fail "the result list is not blank before the pick"

# Press the chooser, then click item 3 of its list.
point "${chooser[@]}"
xdotool click 1
# The list is a pop-up window of its own, 42 pixels wide.
wait_for 3 find_popup popup_width_is 42 || fail "the chooser's list did not open"
# It leaves the keys to the minutes field, where the focus is.
screenshot "$work/open.png"
# (An empty field shows its background and the caret: two colours.)
[ "$(colours "$work/open.png" "${minutes_field[@]}")" -le 2 ] || fail "the minutes field is not empty"
xdotool type 7
digit_shown() { screenshot "$work/typed.png"; [ "$(colours "$work/typed.png" "${minutes_field[@]}")" -gt 2 ]; }
wait_for 3 digit_shown || fail "a digit typed with the list open did not reach the minutes field"
find_popup popup_width_is 42 || fail "typing closed the chooser's list"
row=$(( (POPUP_HEIGHT - 2) / 5 ))
xdotool mousemove $((POPUP_X + 20)) $((POPUP_Y + 1 + row * 2 + row / 2)) click 1
results_shown() { screenshot "$work/after.png"; [ "$(result_area "$work/after.png")" -gt 1 ]; }
wait_for 3 results_shown || fail "the result list is still blank after the pick"
convert "$work/after.png" -crop "473x340+$X+$Y" +repage "$shot"
ended && fail "the program has ended"
echo "window $main: Tunepack 473x340, results shown; screenshot in $shot"
