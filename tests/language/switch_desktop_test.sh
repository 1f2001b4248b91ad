#!/usr/bin/env bash
# The real program switches to English from its Options menu and back: the
# main window, the About window and the picture chooser carry the titles of
# the language in force, and the About window keeps its 240 x 120 size.
# Escape closes neither window; the window manager's close (Alt+F4 under
# openbox) does.
#
# Usage (inside an X server): switch_desktop_test.sh GAME_DIR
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
activate_window "$main"
sleep 0.3

# The menu bar lies above the client area.
menu_bar=$(( client_top - my ))
bar_middle=$(( menu_bar / 2 ))

# Opens the menu whose title lies at x on the bar and chooses its nth item.
choose() {
  xdotool mousemove --window "$main" "$1" "$bar_middle" click 1
  sleep 0.4
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.4
}

# Prints the id of a shown window with exactly this title: the search
# matches a part of a title, blind to case.
shown_with_title() {
  local id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id")" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# Waits for a window with exactly this title and prints its id.
window_titled() { wait_until 5 shown_with_title "$1"; }

# Escape leaves the window open; Alt+F4 closes it.
close_by_window_manager() {
  local id=$1 title=$2
  activate_window "$id"
  xdotool key Escape
  sleep 0.4
  window_shown "$title" || fail "Escape closed '$title'"
  xdotool key alt+F4
  wait_for_no_window "$title" || fail "'$title' did not close"
  sleep 0.2
}

# The About window from the Help menu (third title on the bar), fourth item.
check_about() {
  local title=$1 help_x=$2
  choose "$help_x" 4
  about=$(window_titled "$title") || fail "no About window titled '$title'"
  local w h
  read -r _ _ w h < <(window_box "$about")
  [ "$w" = 240 ] && [ "$h" = 120 ] || fail "About window is ${w}x${h}"
  close_by_window_manager "$about" "$title"
}

# The picture chooser from its speed button in the middle column.
check_chooser() {
  local title=$1
  xdotool mousemove --window "$main" $((251 + 16 + 21)) $((menu_bar + 185 + 65 + 21)) click 1
  chooser=$(window_titled "$title") || fail "no chooser titled '$title'"
  close_by_window_manager "$chooser" "$title"
}

# Russian: "Игра Опции Помощь"; English: "Game Options Help".
check_about "О программе" 117
choose 66 1
[ "$(xdotool getwindowname "$main")" = "Velmora Stakko" ] || fail "main window not in English"
check_about "Аbout" 117
check_chooser "Your choice..."
choose 66 1
[ "$(xdotool getwindowname "$main")" = "Velmora Стакко" ] || fail "main window not in Russian"
check_about "О программе" 117
check_chooser "Ваш выбор..."
kill -0 "$game_pid" || fail "the program ended"
echo "PASS"
