#!/usr/bin/env bash
# On one X screen split into two monitors (LEFT 1280x1024, the primary, and
# RIGHT 1920x1200 beside it) under a window manager (openbox): the splash
# and the main window open in the middle of the primary monitor, the splash
# out of the window manager's hands; once the
# player has moved the main window onto RIGHT, About, the picture chooser
# and the high-score window open in the middle of RIGHT, where the player
# looks, not of the whole desktop nor of LEFT.
#
# Usage (inside an X server of 3200 x 1200 that keeps its settings between
# clients, -noreset): two_monitors_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
make_work_folder
quiet_surroundings
xrandr --setmonitor LEFT 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1920/508x1200/318+1280+0 none >/dev/null
start_window_manager
copy_play_folder "$game_dir"
start_game 120

# Whether the window's box (its client area; the frame adds a little)
# stands in the middle of the monitor whose middle is (X, Y).
expect_centred() {
  local name=$1 id=$2 x=$3 y=$4 wx wy ww wh
  read -r wx wy ww wh < <(window_box "$id")
  local dx=$(( wx + ww / 2 - x )) dy=$(( wy + wh / 2 - y ))
  if [ "${dx#-}" -gt 30 ] || [ "${dy#-}" -gt 30 ]; then
    fail "$name stands at ${wx},${wy} (${ww}x${wh}), not in the middle of the monitor at ${x},${y}"
  fi
}
left_x=640 left_y=512
right_x=$(( 1280 + 960 )) right_y=600

splash=$(wait_for_window "Form2") || fail "no splash"
expect_centred "the splash" "$splash" "$left_x" "$left_y"
# A window manager may place a window announced as a splash where it likes
# (KWin centres it on another monitor): the splash passes it by.
xwininfo -id "$splash" | grep -q "Override Redirect State: yes" ||
  fail "the splash is left to the window manager to place"
skip_splash
wait_for_main_window
expect_centred "the main window" "$main" "$left_x" "$left_y"

xdotool windowmove --sync "$main" 1500 200
wait_for_main_window
menu_bar=$(( client_top - my ))
activate_window "$main"

# Help > About, from the menu bar.
xdotool mousemove --window "$main" 117 $(( menu_bar / 2 )) click 1
sleep 0.4
for _ in 1 2 3 4; do xdotool key Down; done
xdotool key Return
about=$(wait_for_window "О программе") || fail "About did not open"
sleep 0.3
expect_centred "About" "$about" "$right_x" "$right_y"
activate_window "$about"
xdotool key alt+F4
wait_for_no_window "О программе" || fail "About did not close"

# The chooser's button.
activate_window "$main"
xdotool mousemove --window "$main" $(( 251 + 37 )) $(( menu_bar + 185 + 86 )) click 1
chooser=$(wait_for_window "Выбор") || fail "the chooser did not open"
sleep 0.3
expect_centred "the chooser" "$chooser" "$right_x" "$right_y"
activate_window "$chooser"
xdotool key alt+F4
wait_for_no_window "Выбор" || fail "the chooser did not close"

# A game dropped to its end, with a score: the high-score window.
activate_window "$main"
xdotool key ctrl+n
sleep 0.2
xdotool key shift+grave
scores=""
for _ in $(seq 60); do
  xdotool key space
  sleep 0.3
  scores=$(find_high_scores) && break
done
[ -n "$scores" ] || fail "the high-score window did not open"
sleep 0.3
expect_centred "the high-score window" "$scores" "$right_x" "$right_y"
echo "PASS"
