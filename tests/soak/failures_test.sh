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
#     is left as it was, and the game goes on; a "score.hi" that the player
#     may write in a read-only folder is saved in place. The high-score window, which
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
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
block_bitmap=$2
# The music button in the client area: its panel's corner plus its own.
music_x=$(( 251 + 16 + 21 ))
music_y=$(( 185 + 164 + 21 ))
# The high-score window's Close button, from the window's corner.
close_x=$(( 216 + 30 ))
close_y=$(( 465 + 12 ))

make_work_folder
chmod 755 "$work"
scenario=""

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

# A sanitized program reads the suppression files its sanitizers' options
# name as the user it runs as. The sanitized round names files in the clone,
# which the player may not be able to enter (a home of mode 700): each one is
# copied into the work folder and the option pointed at the copy.
player_sanitizer_files() {
  local variable value option copy parts=()
  mkdir -p "$work/sanitizer"
  for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    value=${!variable:-}
    [ -n "$value" ] || continue
    IFS=: read -r -a parts <<<"$value"
    for option in "${!parts[@]}"; do
      case ${parts[$option]} in
        suppressions=?*)
          copy=$work/sanitizer/${variable%_OPTIONS}.supp
          cp -- "${parts[$option]#suppressions=}" "$copy" || fail "cannot copy the suppressions of $variable"
          chmod 644 "$copy"
          parts[option]=suppressions=$copy
          ;;
      esac
    done
    export "$variable=$(IFS=:; echo "${parts[*]}")"
  done
}
player_sanitizer_files

mkdir -p "$work/home"
give_to_player "$work/home"
quiet_surroundings
start_window_manager
block_colour=$(block_colour_in "$block_bitmap") || fail "cannot read the block colour"

blocks_in_well() { count_blocks "$(read_well "$1")"; }

# A fresh copy of the play folder, owned by the player.
new_folder() {
  copy_play_folder "$game_dir" "play-$1"
  rm -f "$play/score.hi"
  give_to_player "$play"
}

# Starts the program in $play as the player, with the environment given
# (NAME=VALUE ...), ends its splash with a click and waits for the main
# window. Each game has a runtime folder of its own, which the player owns,
# and a sound driver only where the scenario names one.
start_as_player() {
  local runtime=$work/runtime-$scenario
  mkdir -m 700 "$runtime"
  give_to_player "$runtime"
  cd "$play"
  start_game 120 "${player[@]}" env -u SDL_AUDIODRIVER HOME="$work/home" \
      XDG_RUNTIME_DIR="$runtime" "$@"
  skip_splash
  wait_for_main_window
  focus_window "$main"
  sleep 0.3
}

# The error box: titled with the application's title. Prints its id.
box_title='^Velmora Stakko$'
find_box() { wait_for_window "$box_title" "${1:-10}"; }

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
  focus_window "$id"
  xdotool key Return
  wait_for_no_window "$box_title" || fail "the error box did not close"
  # The keyboard focus goes back to the main window for the next keys.
  focus_window "$main"
}

figure_in_well() {
  shot now
  [ "$(blocks_in_well "$work/now.png")" -ge 4 ]
}

# The game draws a figure in the well within the time given (seconds).
expect_figure_within() {
  local start
  start=$(now_ms)
  wait_until "$1" figure_in_well || fail "no figure in the well after $1 s"
  echo "  figure after $(( $(now_ms) - start )) ms"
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
  focus_window "$main"
  xdotool key ctrl+n
  expect_figure_within 5
  xdotool key shift+grave
  local start=$SECONDS
  while [ $(( SECONDS - start )) -lt 40 ]; do
    if window_shown "$box_title" || find_high_scores >/dev/null; then return 0; fi
    xdotool key Down
    sleep 0.1
  done
  fail "no game over within 40s"
}

expect_high_scores() {
  scores=$(wait_until 5 find_high_scores) || fail "the high-score window is not open"
}

click_close() {
  local sx sy
  read -r sx sy _ _ < <(window_box "$scores")
  xdotool mousemove $(( sx + close_x )) $(( sy + close_y )) click 1
}

# Escape leaves the high-score window open; the window manager's close
# (Alt+F4) closes it without saving.
leave_high_scores() {
  xdotool windowactivate --sync "$scores" 2>/dev/null || focus_window "$scores"
  xdotool key Escape
  sleep 0.5
  find_high_scores >/dev/null || fail "Escape closed the high-score window"
  xdotool key alt+F4
  wait_until 5 no_high_scores || fail "the window manager's close did not close the high-score window"
}

# The game goes on: a new game starts and draws its figure.
expect_game_goes_on() {
  focus_window "$main"
  sleep 0.3
  xdotool key ctrl+n
  expect_figure_within 5
  no_box_for 1
}

quit_game() {
  focus_window "$main"
  xdotool key ctrl+e
  expect_game_ends "on Ctrl+E"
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
start_as_player SDL_AUDIODRIVER=dummy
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
start_as_player AUDIODEV=/nonexistent ALSA_CONFIG_PATH=/nonexistent \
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
start_as_player SDL_AUDIODRIVER=dummy
play_to_game_over
expect_box "access denied"
expect_high_scores
leave_high_scores
[ ! -e "$play/score.hi" ] || fail "a score file appeared in a read-only folder"
[ -z "$(ls "$play" | grep -v -x -F -f <(ls "$game_dir"))" ] || fail "files left in the folder"
expect_game_goes_on
quit_game

# --- the play folder read-only, its score file whole and the player's: it
# loads, and Close writes the table into the file itself
scenario=read-only-folder-with-scores
new_folder "$scenario"
write_scores "$play/score.hi"
give_to_player "$play"
inode_before=$(stat -c %i "$play/score.hi")
chmod 555 "$play"
start_as_player SDL_AUDIODRIVER=dummy
play_to_game_over
no_box_for 1
expect_high_scores
click_close
no_box_for 1
find_high_scores >/dev/null && fail "the high-score window stayed open after Close"
[ "$(stat -c %s "$play/score.hi")" = 260 ] || fail "the saved score file is not 260 bytes"
[ "$(stat -c %i "$play/score.hi")" = "$inode_before" ] || fail "the score file was replaced, not written in place"
[ -z "$(ls "$play" | grep -v -x -F -f <(ls "$game_dir") | grep -v -x -F score.hi)" ] ||
  fail "files left in the folder"
expect_game_goes_on
quit_game

# --- the score file read-only
scenario=read-only-scores
new_folder "$scenario"
write_scores "$play/score.hi"
give_to_player "$play"
chmod 444 "$play/score.hi"
cp "$play/score.hi" "$work/scores-before"
start_as_player SDL_AUDIODRIVER=dummy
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
start_as_player SDL_AUDIODRIVER=dummy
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
start_as_player SDL_AUDIODRIVER=dummy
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
start_as_player SDL_AUDIODRIVER=dummy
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
start_as_player SDL_AUDIODRIVER=dummy
xdotool key ctrl+n
expect_box "cannot be read"
sleep 1.2
expect_empty_well
rm "$play/menu.wav"
cp "$game_dir/menu.wav" "$play/menu.wav"
expect_game_goes_on
quit_game

echo "PASS"
