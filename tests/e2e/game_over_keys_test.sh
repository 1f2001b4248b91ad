#!/usr/bin/env bash
# Keys pressed as a game ends stay with the game: the player holds Space
# (drop) until the high-score window comes up and a while after, then types
# a name. The name saved is the one typed, without the Space. Then a second
# game, whose figures the player drops by tapping Space about every 0.15 s
# until the window is up and a moment after: none of the taps reaches the
# name either.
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

# Types NAME, enters it and closes the window with its Close button; the
# saved table must then hold a record named as the pattern EXPECTED says.
enter_and_close() {
  local name=$1 expected=$2 sx sy names
  xdotool type --delay 50 "$name"
  xdotool key Return
  sleep 0.3
  read -r sx sy _ _ < <(window_box "$scores")
  xdotool mousemove $(( sx + 216 + 30 )) $(( sy + 465 + 12 )) click 1
  wait_until 5 no_high_scores || fail "the high-score window did not close"
  [ -f score.hi ] || fail "no score file"
  names=$(score_names score.hi)
  echo "$names" | grep -qx "$expected" ||
    fail "the name saved is not \"$expected\": $(echo "$names" | grep -v Kuzya | tr '\n' '|')"
}

# The player's record holds the name typed, and nothing else.
enter_and_close "Tester" "Tester"

# The second game: Space tapped, not held, about every 0.15 s until the
# window is up; once it is seen, one more tap as the player sees it come up.
# The window was not up when the last search that found nothing began, so
# every tap is at most that long after its showing: where that may be more
# than 0.4 s (a busy machine), a tap may belong to the name. The name is then
# checked with room for spaces, and the test ends as skipped (status 77):
# it could not tell whether the taps stayed with the game.
scenario="taps"
activate_window "$main"
xdotool key ctrl+n
sleep 0.5
xdotool key shift+grave
stop_taps=$work/stop-taps
( while [ ! -e "$stop_taps" ]; do xdotool key space; sleep 0.15; done ) &
tapper=$!
on_exit "touch '$stop_taps'"
deadline=$(( $(now_ms) + 60000 ))
missed_ms=0
while :; do
  search_ms=$(now_ms)
  if scores=$(find_high_scores); then break; fi
  [ "$search_ms" -lt "$deadline" ] || fail "no second game over within 60 s"
  missed_ms=$search_ms
done
xdotool key space
touch "$stop_taps"
wait "$tapper"
late_taps=0
seen_after_ms=$(( $(now_ms) - missed_ms ))
[ "$seen_after_ms" -lt 400 ] || late_taps=1
sleep 0.6

# The name field still offers the first name: the second is typed after it,
# where any tap that reached the field would have gone. A late tap that came
# before End replaced the offered name, which stands selected.
xdotool key End
expected="TesterTapper"
[ $late_taps = 0 ] || expected="\(Tester\)\{0,1\} *Tapper"
enter_and_close "Tapper" "$expected"

xdotool key ctrl+e 2>/dev/null || true
if [ $late_taps = 1 ]; then
  echo "SKIP: the machine was too slow to tell whether the taps stayed with the game" \
    "(the window was seen up to $seen_after_ms ms after it came up)"
  exit 77
fi
echo "PASS"
