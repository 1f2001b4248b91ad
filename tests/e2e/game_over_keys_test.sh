#!/usr/bin/env bash
# Keys pressed as a game ends stay with the game: the player holds Space
# (drop) until the high-score window comes up and a while after, then types
# a name. The name saved is the one typed, without the Space.
#
# Usage (inside an X server): game_over_keys_test.sh GAME_DIR
set -euo pipefail

game_dir=$1
work=$(mktemp -d)
game_pid=""
wm_pid=""
space_down=""
cleanup() {
  [ -n "$space_down" ] && xdotool keyup space 2>/dev/null || true
  for pid in "$game_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 150); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.1
done
xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW || fail "the window manager did not start"

cp -r "$game_dir" "$work/play"
cd "$work/play"
rm -f score.hi
timeout 120 ./velmora-stakko >"$work/game.log" 2>&1 &
game_pid=$!

# Prints "x y w h" of a window.
window_box() {
  # xwininfo gives the place on the screen also for a window that the window
  # manager has put in a frame.
  xwininfo -id "$1" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# The high-score window, found by its size among the visible windows.
find_high_scores() {
  local id w h
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    read -r _ _ w h < <(window_box "$id")
    if [ "$w" = 296 ] && [ "$h" = 500 ]; then echo "$id"; return 0; fi
  done
  return 1
}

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
activated=""
for _ in 1 2 3 4 5; do
  if timeout 5 xdotool windowactivate --sync "$main" 2>/dev/null; then activated=1; break; fi
  sleep 0.5
done
[ -n "$activated" ] || fail "the main window could not be activated"
sleep 0.3

# A game with a score (Shift with the key left of 1), every figure dropped
# by the held Space until the high-score window is up.
xdotool key ctrl+n
sleep 0.5
xdotool key shift+grave
xdotool keydown space
space_down=1
scores=""
for _ in $(seq 600); do
  scores=$(find_high_scores) && break
  sleep 0.1
done
[ -n "$scores" ] || fail "no game over within 60 s"
# The key stays down a while over the open window: its repeats come in.
sleep 1
xdotool keyup space
space_down=""
sleep 0.3

xdotool type --delay 50 "Tester"
xdotool key Return
sleep 0.3
read -r sx sy _ _ < <(window_box "$scores")
xdotool mousemove $(( sx + 216 + 30 )) $(( sy + 465 + 12 )) click 1
for _ in $(seq 50); do
  find_high_scores >/dev/null || break
  sleep 0.1
done
find_high_scores >/dev/null && fail "the high-score window did not close"

[ -f score.hi ] || fail "no score file"
# Each record: name length, 20 name bytes, place, score. The player's record
# holds the name typed, and nothing else.
names=$(LC_ALL=C od -An -v -tu1 -w26 score.hi | awk '{ s = ""; for (i = 2; i <= 1 + $1; i++) s = s sprintf("%c", $i); print s }')
echo "$names" | grep -qx "Tester" || fail "the name saved is not \"Tester\": $(echo "$names" | grep -v Kuzya | tr '\n' '|')"

xdotool key ctrl+e 2>/dev/null || true
kill "$game_pid" 2>/dev/null || true
game_pid=""
echo "PASS"
