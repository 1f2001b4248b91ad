#!/usr/bin/env bash
# Under a dark desktop theme (GTK's Adwaita dark through the toolkit's GTK
# platform theme) the game's windows show the very pixels they show under
# the default theme: the idle main window below its menu bar, and the About
# window. Every text of the game stands on its own light pictures, so a
# dark theme's light texts would vanish on them.
#
# Usage (inside an X server): dark_desktop_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
make_work_folder
quiet_surroundings
start_window_manager
copy_play_folder "$game_dir"

# Runs the game under the given settings and cuts out its idle client area
# and its About window, named after the run.
take_shots() {
  local run=$1
  shift
  start_game 60 env "$@"
  skip_splash
  wait_for_main_window
  activate_window "$main"
  sleep 0.5
  /usr/bin/import -window root -crop "${mw}x${main_client_h}+${mx}+${client_top}" "$work/$run-main.png"
  xdotool mousemove --window "$main" 117 $(( (client_top - my) / 2 )) click 1
  sleep 0.4
  # The open menu follows the desktop: it tells that the theme took effect.
  /usr/bin/import -window root -crop "1x1+$((mx + 125))+$((client_top + 8))" "$work/$run-menu.png"
  for _ in 1 2 3 4; do xdotool key Down; done
  xdotool key Return
  local about ax ay aw ah
  about=$(wait_for_window "О программе") || fail "$run: About did not open"
  sleep 0.4
  read -r ax ay aw ah < <(window_box "$about")
  # The title animation changes its frame with time; the texts lie below it.
  /usr/bin/import -window root -crop "${aw}x$((ah - 56))+${ax}+$((ay + 56))" "$work/$run-about.png"
  stop_process "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

take_shots light QT_QPA_PLATFORMTHEME=
take_shots dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
menu_colour() { /usr/bin/convert "$work/$1-menu.png" -format '%[pixel:p{0,0}]' info:; }
if [ "$(menu_colour light)" = "$(menu_colour dark)" ]; then
  fail "the dark theme did not reach the menus ($(menu_colour dark)): is qt6-gtk-platformtheme installed?"
fi
for shot in main about; do
  differ=$(/usr/bin/compare -metric AE "$work/light-$shot.png" "$work/dark-$shot.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$shot: $differ pixels differ under the dark theme"
done
echo "PASS"
