#!/usr/bin/env bash
# The program on a desktop with a window manager (openbox): a click ends
# the splash early, Ctrl+H hides and shows the taskbar button
# (_NET_WM_STATE_SKIP_TASKBAR), and the close box (Alt+F4) ends the program
# through the window's close handler.
#
# Usage (inside an X server): desktop_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
make_work_folder
quiet_surroundings
start_window_manager
copy_play_folder "$game_dir"
start_game 60

skip_splash
wait_for_main_window
waited_ms=$(( $(now_ms) - splash_clicked_ms ))
[ "$waited_ms" -lt 2000 ] || fail "the click did not end the splash (${waited_ms} ms)"

skips_taskbar() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
shows_taskbar_button() { ! skips_taskbar; }

activate_window "$main"
sleep 0.3
skips_taskbar && fail "taskbar button hidden from the start"
xdotool key ctrl+h
wait_until 5 skips_taskbar || fail "Ctrl+H did not hide the taskbar button"
xdotool key ctrl+h
wait_until 5 shows_taskbar_button || fail "a second Ctrl+H did not show the taskbar button"

xdotool key alt+F4
expect_game_ends "on the close box"
echo "PASS"
