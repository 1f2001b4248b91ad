#!/usr/bin/env bash
# The real program as a screen reader finds it through AT-SPI, played with
# the keyboard alone: every control of the main window, the chooser and the
# high-score window has a name; Pause pauses and the pause button reads as
# pressed; Ctrl+P opens the chooser, where Tab, Space and Enter choose a
# picture and confirm it; and a game's result is entered and saved with
# Enter and Enter.
#
# Usage (inside an X server and a D-Bus session of its own):
#   screen_reader_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
reader="/usr/bin/python3 $(cd "$(dirname "$0")" && pwd)/screen_reader.py"
space_down=""
release_space() {
  if [ -n "$space_down" ]; then xdotool keyup space 2>/dev/null || true; fi
  space_down=""
}

# Runs a query of the reader; its answer, one control a line, in $answer.
ask() { answer=$($reader "$@" 2>>"$work/reader.log"); }
# Waits until the focused control is the one named NAME.
focus_on() { ask focused && grep -q "^[^|]*|$1|" <<<"$answer"; }
# Fails when a control of the shown windows has no name; WHERE names them.
expect_named_controls() {
  ask controls || fail "the reader finds no control in $1"
  local nameless
  nameless=$(awk -F'|' '$2 == ""' <<<"$answer")
  [ -z "$nameless" ] || fail "controls without a name in $1: $(tr '\n' ' ' <<<"$nameless")"
  echo "$1: $(wc -l <<<"$answer") controls, all named"
}
# The states of the control named NAME hold (or, with "not", lack) STATE.
has_state() { ask states "$1" && [[ ",$(cut -d'|' -f3 <<<"$answer")," == *",$2,"* ]]; }
lacks_state() { ask states "$1" && [[ ",$(cut -d'|' -f3 <<<"$answer")," != *",$2,"* ]]; }

make_work_folder
on_exit release_space
quiet_surroundings
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_window_manager
copy_play_folder "$game_dir"
rm -f score.hi
start_game 150

# Keys do not end the splash: the keyboard player waits for it.
wait_for_main_window
activate_window "$main"
wait_until 20 ask window "Velmora Стакко" || fail "the reader does not find the main window"

scenario="main window"
expect_named_controls "the main window"
ask controls
grep -q '|Пауза|[^|]*|Toggle' <<<"$answer" || fail "the pause button is no toggle: $answer"
grep -q '^link|Нажмите здесь для|' <<<"$answer" || fail "the start prompt is no link: $answer"
grep -q '^text|Очки|' <<<"$answer" || fail "the score box is not named by its caption: $answer"

scenario="pause key"
xdotool key ctrl+n
sleep 0.3
xdotool key Pause
wait_until 5 has_state "Пауза" checked || fail "Pause did not press the pause button: $answer"
xdotool key Pause
wait_until 5 lacks_state "Пауза" checked || fail "Pause did not release the pause button: $answer"

scenario="chooser"
xdotool key ctrl+p
wait_until 10 ask window "Ваш Выбор ..." || fail "Ctrl+P did not open the chooser"
wait_until 5 focus_on "Картинка 1" || fail "the chooser opens without the focus on a picture: $answer"
expect_named_controls "the chooser"
xdotool key Tab
wait_until 5 focus_on "Картинка 2" || fail "Tab did not reach the second picture: $answer"
xdotool key space
wait_until 5 has_state "Картинка 2" checked || fail "Space did not choose the picture: $answer"
xdotool key Tab Tab Tab Tab
wait_until 5 focus_on "ОК" || fail "Tab did not reach OK: $answer"
xdotool key Return
wait_until 5 eval '! ask window "Ваш Выбор ..."' || fail "Enter on OK did not close the chooser"

scenario="high scores"
activate_window "$main"
xdotool key ctrl+n
sleep 0.3
# A score (Shift with the key left of 1), then every figure dropped by the
# held Space until the high-score window is up.
xdotool key shift+grave
xdotool keydown space
space_down=1
wait_until 60 find_high_scores >/dev/null || fail "no game over within 60 s"
sleep 1
release_space
wait_until 5 focus_on "Ваше имя:" || fail "the name field is not focused and named: $answer"
ask controls
grep -q '|Закрыть|' <<<"$answer" || fail "the Close button has no name: $answer"
ask states "Ваши очки: [0-9]+" || fail "the score is not read with its caption"
expect_named_controls "the high-score window"
xdotool type --delay 50 "Reader"
xdotool key Return
wait_until 5 focus_on "Закрыть" || fail "Enter did not take the focus to Close: $answer"
xdotool key Return
wait_until 5 no_high_scores || fail "Enter on Close did not close the window"
[ -f score.hi ] || fail "no score file"
grep -q "Reader" score.hi || fail "the result was not saved"

xdotool key ctrl+e 2>/dev/null || true
expect_game_ends "on Ctrl+E"
echo "PASS"
