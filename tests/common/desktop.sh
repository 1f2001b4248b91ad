# Steps shared by the scripts that drive the real program on a display
# (Xvfb): the work folder, the program's surroundings, the window manager,
# finding and focusing windows, reading the well from a screenshot, and
# ending the program. A script sources it near its top:
#
#   source "$(dirname "$0")/../common/desktop.sh"
#
# The steps keep what they find in plain shell variables, which the scripts
# read:
#   work          the script's temporary folder, removed at exit
#   play          the copy of the play folder the program runs in
#   game_pid      the running program (its time limit), ended at exit
#   wm_pid        the window manager, ended at exit
#   main          the main window; mx my mw mh its box; client_top the top
#                 of its client area, below the menu bar
#   splash_clicked_ms  when the splash was clicked
# and a script may set these for them:
#   block_colour  the colour of a block, for reading the well
#   shot_format   the screenshots' file format (png unless set)
#   scenario      the part of the test running, named in a failure
# shellcheck shell=bash disable=SC2034

# The game's own sizes, in pixels.
main_client_h=502    # the main window's client area
well_w=250
well_h=500
high_scores_w=296
high_scores_h=500

work=""
play=""
game_pid=""
wm_pid=""
exit_steps=()

fail() {
  echo "FAIL${scenario:+ [$scenario]}: $*" >&2
  if [ -n "$work" ] && [ -s "$work/game.log" ]; then sed 's/^/  game: /' "$work/game.log" >&2; fi
  exit 1
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Runs a command every tenth of a second until it succeeds (status 0) or
# SECONDS (fractions allowed) have gone; the command runs at least once.
wait_until() {
  local limit_ms deadline
  limit_ms=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')
  shift
  deadline=$(( $(now_ms) + limit_ms ))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# ---- The work folder and what runs in it -------------------------------

# Adds a command to run at exit, before the program and the window manager
# are ended.
on_exit() { exit_steps+=("$*"); }

stop_process() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then kill "$1" 2>/dev/null || true; fi
}

clean_up_work_folder() {
  local step
  for step in "${exit_steps[@]}"; do eval "$step" || true; done
  stop_process "$game_pid"
  stop_process "$wm_pid"
  # A test may leave folders read-only.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}

make_work_folder() {
  work=$(mktemp -d)
  trap clean_up_work_folder EXIT
}

# The program's surroundings on a test machine: a private runtime folder
# keeps Qt quiet, the dummy sound driver plays nothing and needs no card,
# and the platform is the display the script runs under.
quiet_surroundings() {
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export SDL_AUDIODRIVER=dummy
  unset QT_QPA_PLATFORM
}

# Copies the built play folder (the program and its files) into the work
# folder, as NAME (default "play"), sets play and goes into it: the program
# may write there as a player's copy would.
copy_play_folder() {
  play=$work/${2:-play}
  cp -r "$1" "$play"
  cd "$play" || fail "cannot go into $play"
}

# Starts the program of the current folder in the background, ended after
# LIMIT seconds whatever happens, its output in $work/game.log. Any further
# words go before the program (a user switch, env NAME=VALUE ...).
start_game() {
  local limit=$1
  shift
  timeout "$limit" "$@" ./velmora-stakko >"$work/game.log" 2>&1 &
  game_pid=$!
}

game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# The program ends within five seconds (after Ctrl+E or the close box) and
# with status 0; the words given say what should have ended it ("on
# Ctrl+E").
expect_game_ends() {
  wait_until 5 game_gone || fail "the program did not end $1"
  wait "$game_pid" || fail "the program ended with status $?"
  game_pid=""
}

# ---- The window manager -------------------------------------------------

# The whole answer is read: a reader that stops at the first match could
# leave xprop writing into a closed pipe, a failure under pipefail.
window_manager_ready() { [[ $(xprop -root _NET_SUPPORTED 2>/dev/null) == *_NET_ACTIVE_WINDOW* ]]; }

# Starts openbox. It is ready once it announces what it supports; on a busy
# machine that comes a while after it has claimed the screen.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  if ! wait_until 30 window_manager_ready; then
    local state="still running"
    kill -0 "$wm_pid" 2>/dev/null || state="gone"
    fail "the window manager did not start within 30 s (openbox $state; its output: $(tr '\n' ' ' <"$work/openbox.log"))"
  fi
}

# ---- Windows ------------------------------------------------------------

# Titles are matched as xdotool matches them: an extended regular
# expression, blind to case.

window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
no_window_shown() { ! window_shown "$1"; }

# Prints the id of the first visible window with a matching title; prints
# nothing and fails when there is none.
first_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
  [ -n "$id" ] && echo "$id"
}

# Waits up to SECONDS (default 20) for a window with a matching title and
# prints its id. The search is repeated rather than left to wait by itself
# (--sync): a window that goes while it looks (the splash) makes it fail.
wait_for_window() { wait_until "${2:-20}" first_window "$1"; }

# Waits up to SECONDS (default 5) until no window with a matching title is
# shown.
wait_for_no_window() { wait_until "${2:-5}" no_window_shown "$1"; }

# Prints "x y w h" of a window. xwininfo gives the place on the screen also
# for a window that the window manager has put in a frame.
window_box() {
  xwininfo -id "$1" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# On a busy machine a request to the window system can go unheard or be
# slow to be granted: it is repeated, and a window that cannot be reached is
# a failure of its own rather than a bare X error.
#   retry_window_request WINDOW WHAT XDOTOOL-COMMAND...
retry_window_request() {
  local window=$1 what=$2
  shift 2
  for _ in 1 2 3 4 5; do
    timeout 5 xdotool "$@" "$window" 2>/dev/null && return 0
    sleep 0.5
  done
  fail "window $window could not be $what"
}

# Gives a window the keyboard focus directly, past any window manager: also
# where the window manager would not make it the active window (the main
# window under an open modal one).
focus_window() { retry_window_request "$1" focused windowfocus --sync; }

# Makes a window the active one through the window manager, as a click on
# it would.
activate_window() { retry_window_request "$1" activated windowactivate --sync; }

# Waits for the splash and clicks it, which ends it early; splash_clicked_ms
# tells when.
skip_splash() {
  local splash
  splash=$(wait_for_window "Form2") || fail "no splash"
  # A click at once can come before the splash takes it.
  sleep 0.3
  splash_clicked_ms=$(now_ms)
  xdotool mousemove --window "$splash" 100 150 click 1
}

# Waits for the main window and sets main, mx my mw mh and client_top.
wait_for_main_window() {
  main=$(wait_for_window "Velmora") || fail "no main window"
  read -r mx my mw mh < <(window_box "$main")
  client_top=$(( my + mh - main_client_h ))
}

# Prints the id of the high-score window, found by its size among the
# visible windows (it has no title of its own to look for).
find_high_scores() {
  local id w h
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    read -r _ _ w h < <(window_box "$id")
    if [ "$w" = "$high_scores_w" ] && [ "$h" = "$high_scores_h" ]; then echo "$id"; return 0; fi
  done
  return 1
}
no_high_scores() { ! find_high_scores >/dev/null; }

# ---- Screenshots --------------------------------------------------------

# Takes a screenshot of the whole screen into $work/NAME.png (or
# .$shot_format).
shot() { /usr/bin/import -window root "$work/$1.${shot_format:-png}"; }

# Prints the colour at the middle of a block, as the game's block bitmap
# has it ("#RRGGBB").
block_colour_in() {
  local colour
  colour=$(/usr/bin/convert "$1" -crop 1x1+12+12 txt: | grep -o '#[0-9A-F]\{6\}' | head -1) || true
  [ -n "$colour" ] && echo "$colour"
}

# Prints the well of the main window in a screenshot as 20 lines of 10
# characters, "#" where the middle pixel of a cell has $block_colour.
read_well() {
  /usr/bin/convert "$1" -crop "${well_w}x${well_h}+${mx}+${client_top}" +repage \
      -define sample:offset=50x50 -sample '10x20!' -depth 8 txt:- |
    awk -v colour="${block_colour:?}" -F'[,: ]+' '
      NR > 1 { grid[$2, $1] = (index($0, colour) > 0) ? "#" : "." }
      END { for (r = 0; r < 20; r++) { line = ""; for (c = 0; c < 10; c++) line = line grid[r, c]; print line } }'
}

count_blocks() { tr -cd '#' <<<"$1" | wc -c; }

# ---- The score file -----------------------------------------------------

# The names in a score file, one a line (each record: name length, 20 name
# bytes, place, score).
score_names() {
  LC_ALL=C od -An -v -tu1 -w26 "$1" |
    awk '{ s = ""; for (i = 2; i <= 1 + $1; i++) s = s sprintf("%c", $i); print s }'
}
