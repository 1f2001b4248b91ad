#!/usr/bin/env bash
# In a Wayland session that also serves an X display, as every GNOME or KDE
# Wayland session does, the program runs on X, where its windows place
# themselves, and says nothing about the toolkit's Wayland plugin: a
# stand-in compositor answers at WAYLAND_DISPLAY, the session type says
# Wayland, and the game still opens its windows on the X server, quietly.
#
# Usage (inside an X server): wayland_session_test.sh GAME_DIR FAKE_WAYLAND
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
fake_wayland=$2
make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"

"$fake_wayland" "$XDG_RUNTIME_DIR/wayland-stakko" answer &
on_exit "kill $! 2>/dev/null"
wait_until 5 test -S "$XDG_RUNTIME_DIR/wayland-stakko" || fail "the stand-in compositor did not start"

start_game 60 env WAYLAND_DISPLAY=wayland-stakko XDG_SESSION_TYPE=wayland
skip_splash
wait_for_main_window
focus_window "$main"
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
if grep -qi "plugin" "$work/game.log"; then
  fail "the toolkit spoke of its plugins: $(cat "$work/game.log")"
fi
echo "PASS"
