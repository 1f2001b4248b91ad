#!/usr/bin/env bash
# The real program switches to English from its Options menu and back: the
# main window, the About window and the picture chooser carry the titles of
# the language in force, and the About window keeps its 240 x 120 size.
# Escape closes neither window; the window manager's close (Alt+F4 under
# openbox) does.
#
# Usage (inside an X server): switch_desktop_test.sh GAME_DIR
set -euo pipefail

game_dir=$1
work=$(mktemp -d)
game_pid=""
wm_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it announces what it supports.
for _ in $(seq 150); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.1
done
xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW || fail "the window manager did not start"

cp -r "$game_dir" "$work/play"
cd "$work/play"
timeout 60 ./velmora-stakko >"$work/game.log" 2>&1 &
game_pid=$!

splash=$(timeout 15 xdotool search --sync --onlyvisible --name "Form2" | head -1) || fail "no splash"
xdotool mousemove --window "$splash" 100 150 click 1
# A search can fail on a window that goes away meanwhile (the splash): look
# again until the main window is there.
main=""
for _ in $(seq 75); do
  main=$(xdotool search --onlyvisible --name "Velmora" 2>/dev/null | head -1) || true
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || fail "no main window"
activate() {
  for _ in 1 2 3 4 5; do
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null && return 0
    sleep 0.5
  done
  fail "window $1 could not be activated"
}
activate "$main"
sleep 0.3

# The menu bar lies above the 502-pixel-high client area.
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_bar=$((HEIGHT - 502))
bar_middle=$((menu_bar / 2))

# Opens the menu whose title lies at x on the bar and chooses its nth item.
choose() {
  xdotool mousemove --window "$main" "$1" "$bar_middle" click 1
  sleep 0.4
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.4
}

# Waits for a window with exactly this title and prints its id.
window_titled() {
  for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id")" = "$1" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Escape leaves the window open; Alt+F4 closes it.
close_by_window_manager() {
  local id=$1 title=$2
  activate "$id"
  xdotool key Escape
  sleep 0.4
  xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || fail "Escape closed '$title'"
  xdotool key alt+F4
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || { sleep 0.2; return 0; }
    sleep 0.1
  done
  fail "'$title' did not close"
}

# The About window from the Help menu (third title on the bar), fourth item.
check_about() {
  local title=$1 help_x=$2
  choose "$help_x" 4
  about=$(window_titled "$title") || fail "no About window titled '$title'"
  eval "$(xdotool getwindowgeometry --shell "$about")"
  [ "$WIDTH" = 240 ] && [ "$HEIGHT" = 120 ] || fail "About window is ${WIDTH}x${HEIGHT}"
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
