#!/usr/bin/env bash
# Started where no graphical display can be reached, the program says so in
# one line and ends with a failure status, never with the abort (and core
# dump) of the toolkit nor a wait for ever: no display set, one nobody
# serves, a Wayland socket that never answers, a platform named by the
# player whose display is not there, and a live Wayland compositor without
# the toolkit's Wayland plugin (the line names the package to install). An
# X server that turns the program away is named as refusing it, without
# libxcb's own words; a qt.conf beside the program that moves the plugins
# away from the Wayland one leaves the program without it, as the toolkit
# would be. The offscreen platform named by the player still runs the game.
#
# Usage: no_display_test.sh GAME_DIR FAKE_WAYLAND QT_PLATFORM_PLUGIN_DIR
# FAKE_WAYLAND is the stand-in compositor (stakko_fake_wayland).
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
fake_wayland=$2
platform_plugins=$3
make_work_folder
quiet_surroundings
copy_play_folder "$game_dir"

# Every case is tried; the test fails at the end if any went wrong.
failures=0
note_failure() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A display number no X server listens on.
free_display=:$((200 + RANDOM % 500))
while [ -e "/tmp/.X11-unix/X${free_display#:}" ]; do
  free_display=:$((200 + RANDOM % 500))
done

# Stand-in compositors: one that answers, one that never does.
"$fake_wayland" "$work/wayland-live" answer &
on_exit "kill $! 2>/dev/null"
"$fake_wayland" "$work/wayland-silent" silent &
on_exit "kill $! 2>/dev/null"
wait_until 5 test -S "$work/wayland-live" -a -S "$work/wayland-silent" ||
  fail "the stand-in compositors did not start"

# An X server that lets in only clients with its cookie.
refusing=:$((200 + RANDOM % 500))
while [ -e "/tmp/.X11-unix/X${refusing#:}" ] || [ "$refusing" = "$free_display" ]; do
  refusing=:$((200 + RANDOM % 500))
done
xauth -f "$work/server-auth" add "$refusing" . "$(mcookie)" 2>/dev/null
Xvfb "$refusing" -auth "$work/server-auth" -nolisten tcp >"$work/xvfb.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
wait_until 10 test -S "/tmp/.X11-unix/X${refusing#:}" || fail "the refusing X server did not start"

# name | DISPLAY | WAYLAND_DISPLAY | QT_QPA_PLATFORM | what the line says
cases=(
  "nothing set|||"
  "an X display nobody serves|$free_display||"
  "a Wayland socket that is not there||stakko-no-such-socket|"
  "both unreachable|$free_display|stakko-no-such-socket|"
  "a Wayland compositor that never answers||$work/wayland-silent|"
  "the player's X platform without an X display|||xcb"
  "the player's X platform with an X display nobody serves|$free_display||xcb"
  "the player's platform that is not installed|||stakko-none|cannot be loaded"
  "an X display that refuses|$refusing|||\"$refusing\" refused the connection"
  "the player's X platform on a display that refuses|$refusing||xcb|refused the connection"
)
# Without the toolkit's Wayland plugin a live compositor is of no use (where
# the plugin is installed, e2e_wayland_session runs the game on weston).
if [ ! -e "$platform_plugins/libqwayland-generic.so" ]; then
  cases+=("a live Wayland compositor without the plugin||$work/wayland-live||qt6-wayland"
          "the player's Wayland platform without the plugin|||wayland|qt6-wayland")
fi
for case in "${cases[@]}"; do
  IFS='|' read -r name display wayland platform says <<<"$case"
  started=$(now_ms)
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XAUTHORITY=/dev/null \
    ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} \
    ${platform:+QT_QPA_PLATFORM=$platform} \
    timeout 20 ./velmora-stakko >"$work/out" 2>"$work/err"
  status=$?
  took=$(( $(now_ms) - started ))
  if [ "$status" -ne 1 ]; then
    note_failure "$name: exit status $status"
  fi
  [ "$took" -lt 10000 ] || note_failure "$name: took $took ms to give up"
  lines=$(wc -l <"$work/err")
  if [ "$lines" -ne 1 ] || ! grep -q "${says:-no graphical display}" "$work/err"; then
    note_failure "$name: expected one line saying '${says:-no graphical display}', got: $(cat "$work/err")"
  fi
  [ -s "$work/out" ] && note_failure "$name: wrote to standard output: $(cat "$work/out")"
done

# A qt.conf beside the program moves the toolkit's plugins to a folder
# without the Wayland one: a live compositor is then of no use either.
mkdir -p "$play/plugins/platforms"
printf '[Paths]\nPlugins=plugins\n' >"$play/qt.conf"
env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$work/wayland-live" \
  timeout 20 ./velmora-stakko >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "qt6-wayland" "$work/err"; then
  note_failure "qt.conf: expected one line naming qt6-wayland and status 1, got $status: $(cat "$work/err")"
fi
rm "$play/qt.conf"

# The player's own choice of platform still reaches the toolkit.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  timeout 3 ./velmora-stakko >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 124 ] || note_failure "offscreen: the game did not run (status $status): $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
