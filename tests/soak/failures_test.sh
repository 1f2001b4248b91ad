#!/usr/bin/env bash
# The real program where its surroundings fail, played under Xvfb from
# copies of its play folder:
#   - the row sound "menu.wav" missing: a new game reports it in the error
#     box and starts nothing; the program goes on, and starts a game once
#     the file is back;
#   - no sound card: the game plays and the music button works, silently,
#     with no message and no delay;
#   - the play folder read-only, with and without "score.hi"; "score.hi"
#     read-only; "score.hi" cut short; "score.hi" full of rubbish: at the
#     game over the high-score window reports what went wrong, the old file
#     is left as it was, and the game goes on. The high-score window, which
#     has no frame, ignores Escape and is left through the window manager's
#     close (Alt+F4 under openbox), which saves nothing, also after a failed
#     save;
#   - "score.hi" or the row sound a FIFO: refused at once with the error box,
#     never waited on.
# The error box is found by its title and its text read from a screenshot.
# Everything waits with a time limit; a hang is a failure.
#
# Usage (inside an X server of 1280 x 1024): failures_test.sh GAME_DIR BLOCK_BMP
# STAKKO_FAILURE_SHOTS=DIR keeps the screenshots of the error boxes.
set -euo pipefail

game_dir=$1
block_bitmap=$2
client_h=502
well_w=250
well_h=500
# The music button in the client area: its panel's corner plus its own.
music_x=$(( 251 + 16 + 21 ))
music_y=$(( 185 + 164 + 21 ))
# The high-score window's Close button, from the window's corner.
close_x=$(( 216 + 30 ))
close_y=$(( 465 + 12 ))

work=$(mktemp -d)
chmod 755 "$work"
game_pid=""
wm_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

scenario=""
fail() {
  echo "FAIL [$scenario]: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

# Root may write anywhere, so the program runs as an ordinary user when the
# test runs as root; that user needs the X cookie and a home of its own.
player=()
if [ "$(id -u)" -eq 0 ]; then
  player_uid=65534
  player=(setpriv --reuid=$player_uid --regid=$player_uid --clear-groups --)
  if [ -n "${XAUTHORITY:-}" ]; then
    cp "$XAUTHORITY" "$work/xauth"
    chmod 644 "$work/xauth"
    export XAUTHORITY=$work/xauth
  fi
fi
give_to_player() {
  if [ ${#player[@]} -gt 0 ]; then chown -R "$player_uid:$player_uid" "$@"; fi
}

mkdir -p "$work/home"
give_to_player "$work/home"
unset QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it announces what it supports.
for _ in $(seq 150); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.1
done
xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW || fail "the window manager did not start"

block_colour=$(/usr/bin/convert "$block_bitmap" -crop 1x1+12+12 txt: | grep -o '#[0-9A-F]\{6\}' | head -1)
[ -n "$block_colour" ] || fail "cannot read the block colour"

shot() { /usr/bin/import -window root "$work/$1.png"; }

# Prints "x y w h" of a window.
window_box() {
  # xwininfo gives the place on the screen also for a window that the window
  # manager has put in a frame.
  xwininfo -id "$1" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# Blocks in the well of a screenshot: cells whose middle has the block colour.
blocks_in_well() {
  /usr/bin/convert "$1" -crop "${well_w}x${well_h}+${mx}+${client_top}" +repage \
      -define sample:offset=50x50 -sample '10x20!' txt:- | grep -c "$block_colour" || true
}

# A fresh copy of the play folder, owned by the player.
new_folder() {
  play=$work/play-$1
  cp -r "$game_dir" "$play"
  rm -f "$play/score.hi"
  give_to_player "$play"
}

# Starts the program in $play with the environment given (NAME=VALUE ...),
# ends its splash with a click and waits for the main window.
start_game() {
  local runtime=$work/runtime-$scenario
  mkdir -m 700 "$runtime"
  give_to_player "$runtime"
  (cd "$play" && exec timeout 120 "${player[@]}" env -u SDL_AUDIODRIVER HOME="$work/home" \
      XDG_RUNTIME_DIR="$runtime" "$@" ./velmora-stakko) >"$work/game.log" 2>&1 &
  game_pid=$!
  local splash
  splash=$(timeout 20 xdotool search --sync --onlyvisible --name "Form2" | head -1) || fail "no splash"
  xdotool mousemove --window "$splash" 100 150 click 1
  # A search can fail on a window that goes away meanwhile (the splash):
  # look again until the main window is there.
  main=""
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name "Velmora" 2>/dev/null | head -1) || true
    [ -n "$main" ] && break
    sleep 0.2
  done
  [ -n "$main" ] || fail "no main window"
  read -r mx my mw mh < <(window_box "$main")
  client_top=$(( my + mh - client_h ))
  xdotool windowfocus --sync "$main"
  sleep 0.3
}

# The error box: titled with the application's title. Prints its id.
find_box() {
  timeout "${1:-10}" xdotool search --sync --onlyvisible --name '^Velmora Stakko$' | head -1
}

no_box_for() {
  if find_box "$1" >/dev/null 2>&1; then
    fail "an error box came up: $(box_text "$(find_box 1)")"
  fi
}

# The text of a box, read from a screenshot of it: enlarged for the reader,
# on one line, blanks squeezed.
box_text() {
  local id=$1 bx by bw bh
  read -r bx by bw bh < <(window_box "$id")
  shot box
  /usr/bin/convert "$work/box.png" -crop "${bw}x${bh}+${bx}+${by}" +repage \
      -colorspace Gray -resize 300% "$work/box-big.png"
  if [ -n "${STAKKO_FAILURE_SHOTS:-}" ]; then
    mkdir -p "$STAKKO_FAILURE_SHOTS"
    cp "$work/box-big.png" "$STAKKO_FAILURE_SHOTS/$scenario-$(date +%s%N).png"
  fi
  timeout 30 tesseract "$work/box-big.png" - 2>/dev/null | tr '\n' ' ' | tr -s ' '
}

# Waits for the error box, checks its text (a case-blind pattern), and
# closes it with Enter.
expect_box() {
  local pattern=$1 id text
  id=$(find_box 15) || fail "no error box (expected \"$pattern\")"
  text=$(box_text "$id")
  echo "  box: $text"
  grep -qi -- "$pattern" <<<"$text" || fail "the error box says \"$text\", expected \"$pattern\""
  xdotool windowfocus --sync "$id"
  xdotool key Return
  for _ in $(seq 50); do
    if ! xdotool search --onlyvisible --name '^Velmora Stakko$' >/dev/null 2>&1; then
      # The keyboard focus goes back to the main window for the next keys.
      xdotool windowfocus --sync "$main"
      return 0
    fi
    sleep 0.1
  done
  fail "the error box did not close"
}

# The game draws a figure in the well within the time given (seconds).
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

expect_figure_within() {
  local limit_ms=$(( $1 * 1000 )) start
  start=$(now_ms)
  while [ $(( $(now_ms) - start )) -lt "$limit_ms" ]; do
    shot now
    if [ "$(blocks_in_well "$work/now.png")" -ge 4 ]; then
      echo "  figure after $(( $(now_ms) - start )) ms"
      return 0
    fi
    sleep 0.1
  done
  fail "no figure in the well after $1 s"
}

expect_empty_well() {
  shot now
  [ "$(blocks_in_well "$work/now.png")" = 0 ] || fail "blocks in the well, though no game may run"
}

# A game with a score that ends at once: Shift with the key left of 1 puts
# 450 on the counter, and every figure is dropped (Down) as it comes until
# something covers the main window. Down, unlike Space, presses no button
# of a box that comes up meanwhile.
play_to_game_over() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+n
  expect_figure_within 5
  xdotool key shift+grave
  local start=$SECONDS
  while [ $(( SECONDS - start )) -lt 40 ]; do
    if find_box 0.1 >/dev/null 2>&1 || find_high_scores >/dev/null; then return 0; fi
    xdotool key Down
    sleep 0.1
  done
  fail "no game over within 40s"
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

expect_high_scores() {
  for _ in $(seq 50); do
    scores=$(find_high_scores) && return 0
    sleep 0.1
  done
  fail "the high-score window is not open"
}

click_close() {
  local sx sy
  read -r sx sy _ _ < <(window_box "$scores")
  xdotool mousemove $(( sx + close_x )) $(( sy + close_y )) click 1
}

# Escape leaves the high-score window open; the window manager's close
# (Alt+F4) closes it without saving.
leave_high_scores() {
  xdotool windowactivate --sync "$scores" 2>/dev/null || xdotool windowfocus --sync "$scores"
  xdotool key Escape
  sleep 0.5
  find_high_scores >/dev/null || fail "Escape closed the high-score window"
  xdotool key alt+F4
  for _ in $(seq 50); do
    find_high_scores >/dev/null || return 0
    sleep 0.1
  done
  fail "the window manager's close did not close the high-score window"
}

# The game goes on: a new game starts and draws its figure.
expect_game_goes_on() {
  xdotool windowfocus --sync "$main"
  sleep 0.3
  xdotool key ctrl+n
  expect_figure_within 5
  no_box_for 1
}

quit_game() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+e
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the program did not end on Ctrl+E"
  wait "$game_pid" || fail "the program ended with status $?"
  game_pid=""
  echo "ok  $scenario"
}

same_file() { cmp -s "$1" "$2" || fail "$(basename "$1") changed"; }

# A score file of ten records: name length, 20 name bytes, place, score.
write_scores() {
  local file=$1 n
  : >"$file"
  for n in 1 2 3 4 5 6 7 8 9 10; do
    printf '\x05Alice\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >>"$file"
    printf "\\x$(printf %02x "$n")" >>"$file"
    printf "\\x$(printf %02x $(( (11 - n) * 3 )))\\x02\\0\\0" >>"$file"
  done
}

# --- the row sound missing
scenario=missing-row-sound
new_folder "$scenario"
rm "$play/menu.wav"
start_game SDL_AUDIODRIVER=dummy
xdotool key ctrl+n
expect_box "specified file was not found"
sleep 1.2
expect_empty_well
xdotool key ctrl+n
expect_box "specified file was not found"
cp "$game_dir/menu.wav" "$play/menu.wav"
expect_game_goes_on
quit_game

# --- no sound card: no driver named, none that can open
scenario=no-sound-card
new_folder "$scenario"
started=$SECONDS
start_game AUDIODEV=/nonexistent ALSA_CONFIG_PATH=/nonexistent \
    PULSE_SERVER=unix:/nonexistent PIPEWIRE_REMOTE=/nonexistent
xdotool key ctrl+n
expect_figure_within 4
xdotool mousemove --window "$main" "$music_x" $(( client_top - my + music_y )) click 1
no_box_for 2
xdotool key Down
no_box_for 1
quit_game
[ $(( SECONDS - started )) -lt 30 ] || fail "the silent game was slow"

# --- the play folder read-only, no score file yet
scenario=read-only-folder
new_folder "$scenario"
chmod 555 "$play"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
expect_box "access denied"
expect_high_scores
leave_high_scores
[ ! -e "$play/score.hi" ] || fail "a score file appeared in a read-only folder"
[ -z "$(ls "$play" | grep -v -x -F -f <(ls "$game_dir"))" ] || fail "files left in the folder"
expect_game_goes_on
quit_game

# --- the play folder read-only, its score file whole: it loads, the save
# fails and the old file stays
scenario=read-only-folder-with-scores
new_folder "$scenario"
write_scores "$play/score.hi"
cp "$play/score.hi" "$work/scores-before"
give_to_player "$play"
chmod 555 "$play"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
no_box_for 1
expect_high_scores
click_close
expect_box "access denied"
expect_high_scores
leave_high_scores
same_file "$play/score.hi" "$work/scores-before"
expect_game_goes_on
quit_game

# --- the score file read-only
scenario=read-only-scores
new_folder "$scenario"
write_scores "$play/score.hi"
give_to_player "$play"
chmod 444 "$play/score.hi"
cp "$play/score.hi" "$work/scores-before"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
expect_box "access denied"
expect_high_scores
click_close
expect_box "access denied"
expect_high_scores
leave_high_scores
same_file "$play/score.hi" "$work/scores-before"
expect_game_goes_on
quit_game

# --- the score file cut short
scenario=short-scores
new_folder "$scenario"
write_scores "$work/whole"
head -c 100 "$work/whole" >"$play/score.hi"
give_to_player "$play"
cp "$play/score.hi" "$work/scores-before"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
expect_box "beyond end of file"
expect_high_scores
leave_high_scores
same_file "$play/score.hi" "$work/scores-before"
expect_game_goes_on
quit_game

# --- the score file full of rubbish (names too long, odd bytes, negative
# scores): it loads and ranks without a message, and saves as ten records
scenario=rubbish-scores
new_folder "$scenario"
LC_ALL=C awk 'BEGIN { printf "%c", 255; for (i = 1; i < 260; i++) printf "%c", (i * 37 + 11) % 256 }' \
    >"$play/score.hi"
[ "$(stat -c %s "$play/score.hi")" = 260 ] || fail "cannot write the rubbish file"
give_to_player "$play"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
no_box_for 1
expect_high_scores
click_close
no_box_for 1
find_high_scores >/dev/null && fail "the high-score window stayed open after Close"
[ "$(stat -c %s "$play/score.hi")" = 260 ] || fail "the saved score file is not 260 bytes"
expect_game_goes_on
quit_game

# --- the score file a FIFO: refused at once at the game over, never waited
# on, and left as it is
scenario=fifo-scores
new_folder "$scenario"
mkfifo "$play/score.hi"
give_to_player "$play"
start_game SDL_AUDIODRIVER=dummy
play_to_game_over
expect_box "access denied"
expect_high_scores
leave_high_scores
[ -p "$play/score.hi" ] || fail "the FIFO was replaced"
expect_game_goes_on
quit_game

# --- the row sound a FIFO: the new game is refused at once
scenario=fifo-row-sound
new_folder "$scenario"
rm "$play/menu.wav"
mkfifo "$play/menu.wav"
give_to_player "$play"
start_game SDL_AUDIODRIVER=dummy
xdotool key ctrl+n
expect_box "cannot be read"
sleep 1.2
expect_empty_well
rm "$play/menu.wav"
cp "$game_dir/menu.wav" "$play/menu.wav"
expect_game_goes_on
quit_game

echo "PASS"
