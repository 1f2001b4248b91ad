#!/usr/bin/env bash
# A Wayland session on sway's headless backend, beside an X display:
# - its output scaled by 2: the program runs natively on Wayland, drawing
#   at twice the size, and asks for no window beyond the splash and the
#   main window (no outline of its own as it opens and closes), and ends
#   with status 0 when the compositor closes it;
# - the same with an X display that refuses the program: it goes on on
#   Wayland and says nothing of the X display;
# - the player's own QT_QPA_PLATFORM=xcb: the program runs on X;
# - its output at scale 1: the program runs on X, where its windows place
#   themselves.
# sway refuses to run as root: there it runs as the user "nobody", in a
# folder of its own that it may read.
#
# Usage (inside an X server): scaled_wayland_test.sh GAME_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"
app_id=org.example.velmora_stakko

# The compositor's folder, readable by its user, and the way to run as it.
sway_home=$(mktemp -d)
on_exit "rm -rf '$sway_home'"
chmod 755 "$sway_home"
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "SKIP: sway cannot run as root, and there is no user nobody (or no setpriv) to run it as" >&2
    exit 77
  fi
  as_compositor=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi

sway_pid=""
sway_runtime=""
stop_sway() {
  [ -n "$sway_pid" ] || return 0
  kill "$sway_pid" 2>/dev/null || true
  wait "$sway_pid" 2>/dev/null || true
  sway_pid=""
}
on_exit stop_sway

# Starts sway with one headless output at SCALE; sets sway_runtime, the
# folder of its sockets.
start_sway() {
  local scale=$1
  stop_sway
  sway_runtime=$sway_home/runtime-$scale
  mkdir -m 700 "$sway_runtime"
  [ "$(id -u)" -eq 0 ] && chown nobody "$sway_runtime"
  printf 'output HEADLESS-1 resolution 1920x1200 scale %s\nxwayland disable\n' "$scale" \
    >"$sway_home/config-$scale"
  chmod 644 "$sway_home/config-$scale"
  (cd "$sway_home" && exec "${as_compositor[@]}" env -i PATH=/usr/bin:/bin HOME="$sway_home" \
    XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$sway_home/config-$scale") >"$work/sway.log" 2>&1 &
  sway_pid=$!
  if ! wait_until 20 sway_ready; then
    echo "SKIP: sway did not start: $(tail -5 "$work/sway.log")" >&2
    exit 77
  fi
}
sway_socket() { compgen -G "$sway_runtime/wayland-*[0-9]" | head -1; }
ipc_socket() { compgen -G "$sway_runtime/sway-ipc.*.sock" | head -1; }
sway_ready() { [ -n "$(sway_socket)" ] && [ -n "$(ipc_socket)" ] && swaymsg -s "$(ipc_socket)" -t get_version >/dev/null 2>&1; }
sway_tree() { swaymsg -s "$(ipc_socket)" -t get_tree; }
main_window_on_wayland() { sway_tree | grep -q '"name": "Velmora'; }
toplevels_asked() { grep -acE 'xdg_surface@[0-9]+\.get_toplevel' "$work/game.log" || true; }

# In a sanitized build: natively on Wayland the toolkit opens Mesa's EGL,
# whose drivers keep memory to the end (tests/soak/lsan.supp names them).
# Their code has no frame pointers, so only the full unwinder reaches the
# library that the suppression names.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0; fi

# ---- Scaled by 2 ---------------------------------------------------------

start_sway 2
scenario="an output scaled by 2"
start_game 60 env WAYLAND_DISPLAY="$(sway_socket)" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client
wait_until 30 main_window_on_wayland || fail "no main window on Wayland"
sway_tree | grep -q '"shell": "xdg_shell"' || fail "the main window is not a native Wayland one"
window_shown "Velmora" && fail "the main window is on X"
grep -aq 'set_buffer_scale(2)' "$work/game.log" || fail "the game does not draw at scale 2"
swaymsg -s "$(ipc_socket)" "[app_id=\"$app_id\"] kill" >/dev/null
expect_game_ends "when the compositor closed it"
[ "$(toplevels_asked)" -eq 2 ] ||
  fail "the game asked for $(toplevels_asked) windows, not the splash and the main window alone"

scenario="an output scaled by 2, an X display that refuses"
refusing=:$((200 + RANDOM % 500))
while [ -e "/tmp/.X11-unix/X${refusing#:}" ]; do refusing=:$((200 + RANDOM % 500)); done
xauth -f "$work/server-auth" add "$refusing" . "$(mcookie)" 2>/dev/null
Xvfb "$refusing" -auth "$work/server-auth" -nolisten tcp >"$work/xvfb.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
wait_until 10 test -S "/tmp/.X11-unix/X${refusing#:}" || fail "the refusing X server did not start"
start_game 60 env DISPLAY="$refusing" XAUTHORITY=/dev/null WAYLAND_DISPLAY="$(sway_socket)" \
  XDG_SESSION_TYPE=wayland
wait_until 30 main_window_on_wayland || fail "no main window on Wayland"
swaymsg -s "$(ipc_socket)" "[app_id=\"$app_id\"] kill" >/dev/null
expect_game_ends "when the compositor closed it"
if grep -qiE "refused|authoriz|display" "$work/game.log"; then
  fail "the game spoke of the X display: $(cat "$work/game.log")"
fi

scenario="an output scaled by 2, the player's own X"
start_game 60 env QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY="$(sway_socket)" XDG_SESSION_TYPE=wayland
skip_splash
wait_for_main_window
focus_window "$main"
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"

# ---- Unscaled ------------------------------------------------------------

start_sway 1
scenario="an output at scale 1"
start_game 60 env WAYLAND_DISPLAY="$(sway_socket)" XDG_SESSION_TYPE=wayland
skip_splash
wait_for_main_window
main_window_on_wayland && fail "the main window is on Wayland"
focus_window "$main"
xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
echo "PASS"
