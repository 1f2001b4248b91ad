#!/usr/bin/env bash
# Plays the real program under Xvfb as a player would, from a copy of its
# play folder: the splash, the main window centred, a new game with Ctrl+N,
# the figure shifted left and dropped, Insert pausing, Ctrl+E ending it.
# What the game draws is read from screenshots.
#
# Usage (inside an X server of 1280 x 1024): play_test.sh GAME_DIR BLOCK_BMP
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
block_bitmap=$2
screen_w=1280
screen_h=1024

make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"
block_colour=$(block_colour_in "$block_bitmap") || fail "cannot read the block colour"
start_game 90

# The splash: centred, alone, and gone after about three seconds.
splash=$(wait_for_window "Form2") || fail "no splash"
read -r sx _ sw sh < <(window_box "$splash")
[ "$sw" = 229 ] && [ "$sh" = 345 ] || fail "splash is ${sw}x${sh}"
[ $(( (screen_w - sw) / 2 - sx )) -le 1 ] && [ $(( sx - (screen_w - sw) / 2 )) -le 1 ] || fail "splash not centred: $sx"
window_shown "Velmora" && fail "main window shown during the splash"

wait_for_main_window
window_shown "Form2" && fail "splash still shown beside the main window"
[ "$mw" = 581 ] || fail "main window is $mw wide"
dx=$(( (screen_w - mw) / 2 - mx )); dy=$(( (screen_h - mh) / 2 - my ))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "main window not centred: $mx,$my ${mw}x${mh}"

focus_window "$main"
sleep 0.5
shot idle
[ "$(count_blocks "$(read_well "$work/idle.png")")" = 0 ] || fail "blocks in the idle well"

# Takes screenshots until the well passes a check (a function given the
# well's text) or ten seconds have gone; leaves the last well in $well.
well=""
wait_for_well() {
  local check=$1
  for _ in $(seq 40); do
    shot now
    well=$(read_well "$work/now.png")
    if "$check" "$well"; then return 0; fi
    sleep 0.25
  done
  echo "$well" >&2
  return 1
}

one_figure() { local n; n=$(count_blocks "$1"); [ "$n" = 4 ] || [ "$n" = 5 ]; }
# At the wall and still well above the floor.
at_left_top() {
  one_figure "$1" && [ "$(cut -c1 <<<"$1" | tr -cd '#' | wc -c)" -ge 1 ] &&
    [ "$(tail -8 <<<"$1" | tr -cd '#' | wc -c)" = 0 ]
}
on_the_floor_at_left() {
  local bottom; bottom=$(tail -4 <<<"$1")
  one_figure "$bottom" && [ "$(cut -c1 <<<"$bottom" | tr -cd '#' | wc -c)" -ge 1 ]
}

# A new game: the first tick draws the figure at the top; Left shifts it
# to the wall; Insert pauses it there.
xdotool key ctrl+n
wait_for_well one_figure || fail "no figure after Ctrl+N"
xdotool key Left Left Left Left Left Insert
wait_for_well at_left_top || fail "the figure did not reach the left wall at the top"
top_well=$well
echo "$top_well"

# Paused: nothing falls.
sleep 1.2
shot still
[ "$(read_well "$work/still.png")" = "$top_well" ] || fail "the figure moved while paused"

# Resume, drop with Space, pause again: the figure lies on the floor.
xdotool key Insert space Insert
wait_for_well on_the_floor_at_left || fail "the dropped figure is not on the floor"
echo "$well"

# Ctrl+E ends the program at once.
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
echo "PASS"
