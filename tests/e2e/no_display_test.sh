#!/usr/bin/env bash
# Started where no graphical display can be reached, the program says so in
# one line and ends with a failure status, never with the abort (and core
# dump) of the toolkit. A platform named by the player is left to the
# toolkit: the offscreen one still runs the game.
#
# Usage: no_display_test.sh GAME_DIR
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"

# Every case is tried; the test fails at the end if any went wrong.
failures=0
note_failure() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A display number no X server listens on.
free_display=:$((200 + RANDOM % 500))
while [ -e "/tmp/.X11-unix/X${free_display#:}" ]; do
  free_display=:$((200 + RANDOM % 500))
done

# name | DISPLAY | WAYLAND_DISPLAY
cases=(
  "nothing set||"
  "an X display nobody serves|$free_display|"
  "a Wayland socket that is not there||stakko-no-such-socket"
  "both unreachable|$free_display|stakko-no-such-socket"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name display wayland <<<"$case"
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
    ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} \
    timeout 20 ./velmora-stakko >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -ge 124 ]; then
    note_failure "$name: exit status $status"
  fi
  lines=$(wc -l <"$work/err")
  if [ "$lines" -ne 1 ] || ! grep -q "no graphical display" "$work/err"; then
    note_failure "$name: expected one line about the display, got: $(cat "$work/err")"
  fi
  [ -s "$work/out" ] && note_failure "$name: wrote to standard output: $(cat "$work/out")"
done

# The player's own choice of platform still reaches the toolkit.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  timeout 3 ./velmora-stakko >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 124 ] || note_failure "offscreen: the game did not run (status $status): $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
