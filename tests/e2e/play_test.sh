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

# Prints "x y w h" of a window.
window_box() {
  local id=$1
  xdotool getwindowgeometry "$id" |
    awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
         /Geometry/ { split($2, g, "x"); print x, y, g[1], g[2] }'
}

find_window() {
  timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -1
}

# Prints the well as 20 lines of 10 characters, "#" where the middle pixel
# (12, 12) of a cell has the block colour.
read_well() {
  local image=$1 left=$2 top=$3
  /usr/bin/convert "$image" -crop "${well_w}x${well_h}+${left}+${top}" +repage \
      -define sample:offset=50x50 -sample '10x20!' txt:- |
    awk -v colour="$block_colour" -F'[,: ]+' '
      NR > 1 { grid[$2, $1] = (index($0, colour) > 0) ? "#" : "." }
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

# Takes screenshots until the well passes a check (a function given the
# well's text) or ten seconds have gone; leaves the last well in $well.
well=""
wait_for_well() {
  local check=$1
  for _ in $(seq 40); do
    shot now
    well=$(read_well "$work/now.png" "$mx" "$client_top")
    if "$check" "$well"; then return 0; fi
    sleep 0.25
  done
  echo "$well" >&2
  return 1
}

one_figure() { local n; n=$(count_blocks "$1"); [ "$n" = 4 ] || [ "$n" = 5 ]; }
# At the wall and still well above the floor.
at_left_top() {
  one_figure "$1" && [ "$(cut -c1 <<<"$1" | tr -cd '#' | wc -c)" -ge 1 ] &&
    [ "$(tail -8 <<<"$1" | tr -cd '#' | wc -c)" = 0 ]
}
on_the_floor_at_left() {
  local bottom; bottom=$(tail -4 <<<"$1")
  one_figure "$bottom" && [ "$(cut -c1 <<<"$bottom" | tr -cd '#' | wc -c)" -ge 1 ]
}

# A new game: the first tick draws the figure at the top; Left shifts it
# to the wall; Insert pauses it there.
xdotool key ctrl+n
wait_for_well one_figure || fail "no figure after Ctrl+N"
xdotool key Left Left Left Left Left Insert
wait_for_well at_left_top || fail "the figure did not reach the left wall at the top"
top_well=$well
echo "$top_well"

# Paused: nothing falls.
sleep 1.2
shot still
[ "$(read_well "$work/still.png" "$mx" "$client_top")" = "$top_well" ] || fail "the figure moved while paused"

# Resume, drop with Space, pause again: the figure lies on the floor.
xdotool key Insert space Insert
wait_for_well on_the_floor_at_left || fail "the dropped figure is not on the floor"
echo "$well"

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
