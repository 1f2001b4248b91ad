#!/usr/bin/env bash
# Another copy of the game holds the score folder's lock while this one
# saves a result: the save waits its two seconds and goes through. The
# player then quits, and the other copy, still holding the lock, writes its
# own older table over the file, which drops the result. Once the lock comes
# free the result is ranked in again: the program stays for that a few
# seconds after its windows have closed, and then ends.
#
# Usage (inside an X server): stalled_lock_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1

make_work_folder
quiet_surroundings
start_window_manager
copy_play_folder "$game_dir"
rm -f score.hi
start_game 120

skip_splash
wait_for_main_window
activate_window "$main"
sleep 0.3

holds_result() { score_names score.hi | grep -qx "Stalled"; }

# A game with a score (Shift with the key left of 1), its figures dropped.
xdotool key ctrl+n
sleep 0.5
xdotool key shift+grave
scores=""
for _ in $(seq 400); do
  if scores=$(find_high_scores); then break; fi
  xdotool key space
  sleep 0.1
done
[ -n "$scores" ] || fail "no game over"
sleep 0.5
# The table the other copy will write: the one the window showed, made as it
# came up, without the result.
[ -s score.hi ] || fail "the high-score window made no score file"
cp score.hi "$work/older.hi"

# The other copy takes the folder's lock and keeps it until told; then it
# puts its older table in place, as its late save would.
release=$work/release
flock -x "$play" sh -c "until [ -e '$release' ]; do sleep 0.1; done
  cp '$work/older.hi' score.new && mv score.new score.hi" &
holder=$!
on_exit "touch '$release'"
sleep 0.5

# The name, Enter, then Enter on Close: the save outwaits the lock and goes
# through.
xdotool type --delay 50 "Stalled"
xdotool key Return
sleep 0.3
xdotool key Return
wait_until 10 no_high_scores || fail "the high-score window did not close"
holds_result || fail "the save did not go through while the lock was held"

activate_window "$main"
xdotool key ctrl+e
sleep 1
! game_gone || fail "the program ended before the lock came free: the result would be lost"
touch "$release"
wait "$holder" || fail "the other copy's save failed"
wait_until 10 game_gone || fail "the program did not end once the lock came free"
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
holds_result || fail "the result was not ranked in again: $(score_names score.hi | tr '\n' '|')"
echo "PASS"
