#!/usr/bin/env bash
# The program on a desktop with a window manager (openbox): a click ends
# the splash early, Ctrl+H hides and shows the taskbar button
# (_NET_WM_STATE_SKIP_TASKBAR), and the close box (Alt+F4) ends the program
# through the window's close handler.
#
# Usage (inside an X server): desktop_test.sh GAME_DIR
set -euo pipefail

game_dir=$1
work=$(mktemp -d)
game_pid=""
wm_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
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
# The window manager is ready once it announces what it supports; on a busy
# machine that comes a while after it has claimed the screen.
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
sleep 0.3
start=$(date +%s%N)
xdotool mousemove --window "$splash" 100 150 click 1
main=$(timeout 15 xdotool search --sync --onlyvisible --name "Velmora" | head -1) || fail "no main window"
waited_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$waited_ms" -lt 2000 ] || fail "the click did not end the splash (${waited_ms} ms)"

skips_taskbar() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }

activated=""
for _ in 1 2 3 4 5; do
  if timeout 5 xdotool windowactivate --sync "$main" 2>/dev/null; then activated=1; break; fi
  sleep 0.5
done
[ -n "$activated" ] || fail "the main window could not be activated"
sleep 0.3
skips_taskbar && fail "taskbar button hidden from the start"
xdotool key ctrl+h
sleep 0.5
skips_taskbar || fail "Ctrl+H did not hide the taskbar button"
xdotool key ctrl+h
sleep 0.5
skips_taskbar && fail "a second Ctrl+H did not show the taskbar button"

xdotool key alt+F4
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the close box did not end the program"
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
echo "PASS"
