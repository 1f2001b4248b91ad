#!/usr/bin/env bash
# Wayland sessions, with weston's headless backend as the compositor and
# the toolkit's Wayland plugin installed:
# - one that also serves an X display, as every GNOME or KDE Wayland
#   session does: the program runs on X, where its windows place
#   themselves, and says nothing of the toolkit's platform plugins;
# - one without X: the program runs on native Wayland, quietly;
# - the player's own list "wayland;xcb" while the Wayland socket never
#   answers: the program runs on X instead of waiting for ever.
#
# Usage (inside an X server): wayland_session_test.sh GAME_DIR FAKE_WAYLAND
# FAKE_WAYLAND is the stand-in compositor (stakko_fake_wayland).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
fake_wayland=$2
make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"

weston --backend=headless-backend.so --socket=wayland-stakko --width=1280 --height=1024 \
  --idle-time=0 >"$work/weston.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
wait_until 10 test -S "$XDG_RUNTIME_DIR/wayland-stakko" ||
  fail "weston did not start: $(cat "$work/weston.log")"

scenario="X and Wayland"
start_game 60 env WAYLAND_DISPLAY=wayland-stakko XDG_SESSION_TYPE=wayland
skip_splash
wait_for_main_window
focus_window "$main"
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
if grep -qi "plugin" "$work/game.log"; then
  fail "the toolkit spoke of its plugins: $(cat "$work/game.log")"
fi

scenario="Wayland only"
env -u DISPLAY WAYLAND_DISPLAY=wayland-stakko XDG_SESSION_TYPE=wayland \
  timeout 4 ./velmora-stakko >"$work/game.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || fail "the game did not run on Wayland (status $status)"
if [ -s "$work/game.log" ]; then
  fail "the game spoke on Wayland: $(cat "$work/game.log")"
fi

scenario="the player's list, its Wayland silent"
"$fake_wayland" "$work/wayland-silent" silent &
on_exit "kill $! 2>/dev/null"
wait_until 5 test -S "$work/wayland-silent" || fail "the stand-in compositor did not start"
start_game 60 env "QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY="$work/wayland-silent"
skip_splash
wait_for_main_window
focus_window "$main"
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
echo "PASS"
