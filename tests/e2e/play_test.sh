#!/usr/bin/env bash
# Plays the real program under Xvfb as a player would, from a copy of its
# play folder: the splash, the main window centred, a new game with Ctrl+N,
# the figure shifted left and dropped, Insert pausing, Ctrl+E ending it.
# What the game draws is read from screenshots.
#
# Usage (inside an X server of 1280 x 1024): play_test.sh GAME_DIR BLOCK_BMP
set -euo pipefail

game_dir=$1
block_bitmap=$2
screen_w=1280
screen_h=1024
well_w=250
well_h=500
client_h=502
cell=25

work=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
  fi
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

cp -r "$game_dir" "$work/play"
cd "$work/play"

# The colour at the middle of a block, as the game's block bitmap has it.
block_colour=$(/usr/bin/convert "$block_bitmap" -crop 1x1+12+12 txt: | grep -o '#[0-9A-F]\{6\}' | head -1)
[ -n "$block_colour" ] || fail "cannot read the block colour"

shot() { /usr/bin/import -window root "$work/$1.png"; }

# Prints "x y w h" of a visible window whose name matches.
window_box() {
  local id=$1
  xdotool getwindowgeometry "$id" |
    awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
         /Geometry/ { split($2, g, "x"); print x, y, g[1], g[2] }'
}

find_window() {
  timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -1
}

# Prints the well as 20 lines of 10 characters, "#" where the middle of a
# cell has the block colour.
read_well() {
  local image=$1 left=$2 top=$3
  /usr/bin/convert "$image" -crop "${well_w}x${well_h}+${left}+${top}" +repage txt:- |
    awk -v cell=$cell -v colour="$block_colour" -F'[,: ]+' '
      NR > 1 && $1 % cell == 12 && $2 % cell == 12 {
        c = int($1 / cell); r = int($2 / cell)
        grid[r, c] = (index($0, colour) > 0) ? "#" : "."
      }
      END { for (r = 0; r < 20; r++) { line = ""; for (c = 0; c < 10; c++) line = line grid[r, c]; print line } }'
}

count_blocks() { tr -cd '#' <<<"$1" | wc -c; }

timeout 90 ./velmora-stakko >"$work/game.log" 2>&1 &
game_pid=$!

# The splash: centred, alone, and gone after about three seconds.
splash=$(find_window "Form2") || fail "no splash"
read -r sx sy sw sh < <(window_box "$splash")
[ "$sw" = 229 ] && [ "$sh" = 345 ] || fail "splash is ${sw}x${sh}"
[ $(( (screen_w - sw) / 2 - sx )) -le 1 ] && [ $(( sx - (screen_w - sw) / 2 )) -le 1 ] || fail "splash not centred: $sx"
if xdotool search --onlyvisible --name "Velmora" >/dev/null 2>&1; then
  fail "main window shown during the splash"
fi

main=$(find_window "Velmora") || fail "no main window"
if xdotool search --onlyvisible --name "Form2" >/dev/null 2>&1; then
  fail "splash still shown beside the main window"
fi
read -r mx my mw mh < <(window_box "$main")
[ "$mw" = 581 ] || fail "main window is $mw wide"
dx=$(( (screen_w - mw) / 2 - mx )); dy=$(( (screen_h - mh) / 2 - my ))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "main window not centred: $mx,$my ${mw}x${mh}"
client_top=$(( my + mh - client_h ))

xdotool windowfocus --sync "$main"
sleep 0.5
shot idle
idle_well=$(read_well "$work/idle.png" "$mx" "$client_top")
[ "$(count_blocks "$idle_well")" = 0 ] || fail "blocks in the idle well"

# A new game: the first tick draws the figure at the top; Left shifts it
# to the wall; Insert pauses it there.
xdotool key ctrl+n
sleep 0.8
xdotool key Left Left Left Left Left Insert
sleep 0.3
shot paused
top_well=$(read_well "$work/paused.png" "$mx" "$client_top")
echo "$top_well"
blocks=$(count_blocks "$top_well")
[ "$blocks" = 4 ] || [ "$blocks" = 5 ] || fail "$blocks blocks in the well after the shift"
[ "$(head -6 <<<"$top_well" | cut -c1 | tr -cd '#' | wc -c)" -ge 1 ] || fail "figure not at the left wall"
[ "$(tail -14 <<<"$top_well" | tr -cd '#' | wc -c)" = 0 ] || fail "figure not at the top"

# Paused: nothing falls.
sleep 1.2
shot still
[ "$(read_well "$work/still.png" "$mx" "$client_top")" = "$top_well" ] || fail "the figure moved while paused"

# Resume, drop with Space, pause again: the figure lies on the floor.
xdotool key Insert space Insert
sleep 0.3
shot dropped
bottom_well=$(read_well "$work/dropped.png" "$mx" "$client_top")
echo "$bottom_well"
bottom=$(tail -4 <<<"$bottom_well")
blocks=$(count_blocks "$bottom")
[ "$blocks" = 4 ] || [ "$blocks" = 5 ] || fail "$blocks blocks on the floor after the drop"
[ "$(cut -c1 <<<"$bottom" | tr -cd '#' | wc -c)" -ge 1 ] || fail "dropped figure left the wall"

# Ctrl+E ends the program at once.
xdotool key ctrl+e
for _ in $(seq 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "the program did not end on Ctrl+E"
fi
wait "$game_pid" || fail "the program ended with status $?"
game_pid=""
echo "PASS"
