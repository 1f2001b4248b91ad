#!/usr/bin/env bash
# Keys pressed as a game ends stay with the game: the player holds Space
# (drop) until the high-score window comes up and a while after, then types
# a name. The name saved is the one typed, without the Space.
#
# Usage (inside an X server): game_over_keys_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
space_down=""
release_space() {
  if [ -n "$space_down" ]; then xdotool keyup space 2>/dev/null || true; fi
  space_down=""
}

make_work_folder
on_exit release_space
quiet_surroundings
start_window_manager
copy_play_folder "$game_dir"
rm -f score.hi
start_game 120

skip_splash
wait_for_main_window
activate_window "$main"
sleep 0.3

# A game with a score (Shift with the key left of 1), every figure dropped
# by the held Space until the high-score window is up.
xdotool key ctrl+n
sleep 0.5
xdotool key shift+grave
xdotool keydown space
space_down=1
scores=$(wait_until 60 find_high_scores) || fail "no game over within 60 s"
# The key stays down a while over the open window: its repeats come in.
sleep 1
release_space
sleep 0.3

xdotool type --delay 50 "Tester"
xdotool key Return
sleep 0.3
read -r sx sy _ _ < <(window_box "$scores")
xdotool mousemove $(( sx + 216 + 30 )) $(( sy + 465 + 12 )) click 1
wait_until 5 no_high_scores || fail "the high-score window did not close"

[ -f score.hi ] || fail "no score file"
# Each record: name length, 20 name bytes, place, score. The player's record
# holds the name typed, and nothing else.
names=$(LC_ALL=C od -An -v -tu1 -w26 score.hi | awk '{ s = ""; for (i = 2; i <= 1 + $1; i++) s = s sprintf("%c", $i); print s }')
echo "$names" | grep -qx "Tester" || fail "the name saved is not \"Tester\": $(echo "$names" | grep -v Kuzya | tr '\n' '|')"

xdotool key ctrl+e 2>/dev/null || true
echo "PASS"
