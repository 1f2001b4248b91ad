#!/usr/bin/env bash
# What gamepad support costs a player who has no pad: the game at idle (the
# main window after the splash, no game started) under Xvfb without a window
# manager, measured from outside:
#   - shared libraries mapped (distinct .so files in /proc/PID/maps), and
#     whether SDL is among them,
#   - threads, and inotify watches (the device folder is one),
#   - wake-ups per second: context switches of all its threads,
#   - CPU per cent of one core (utime+stime).
# Give one play folder, or two to compare, e.g. a build from before the pads.
# Each figure is the median of RUNS runs, each in a fresh copy of the play
# folder with an empty HOME.
#
# Usage: bench/pad_idle.sh [PLAY_DIR [OTHER_PLAY_DIR]]   (default: build/game)
# Settings (environment): RUNS (3), PHASE_SECONDS (10), SETTLE_SECONDS (5).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
plays=("${1:-$repo/build/game}")
[[ -n ${2:-} ]] && plays+=("$2")
runs=${RUNS:-3}
phase=${PHASE_SECONDS:-10}
settle=${SETTLE_SECONDS:-5}

die() { echo "pad_idle.sh: $*" >&2; exit 1; }
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup installs it)"
done
for play in "${plays[@]}"; do
  [[ -x $play/velmora-stakko ]] || die "no game in $play: build the target velmora-stakko first"
done

work=$(mktemp -d /tmp/stakko-pad-idle.XXXXXX)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- One X server, no window manager ---------------------------------------
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 100); do
  read -r -t 0.1 display <&"$display_fd" && break || true
done
[[ -n $display ]] || die "Xvfb did not start"
display=":$display"

# --- What one process shows -------------------------------------------------
switches() {  # context switches of all threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'
}
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
libraries() { awk '$6 ~ /\.so/ {print $6}' /proc/"$1"/maps | sort -u | wc -l; }
sdl_mapped() { grep -q '/libSDL2-2.0.so' /proc/"$1"/maps && echo yes || echo no; }
threads() { ls /proc/"$1"/task | wc -l; }
inotify_watches() { cat /proc/"$1"/fdinfo/* 2>/dev/null | grep -c '^inotify wd:' || true; }

# Prints: libraries sdl threads watches wakeups-per-second cpu-percent
measure_once() {
  local play=$1 run_dir=$work/run
  rm -rf "$run_dir"
  cp -r "$play" "$run_dir"
  mkdir -p "$run_dir/home" "$run_dir/xdg"
  chmod 700 "$run_dir/xdg"
  (cd "$run_dir" && exec env -i PATH=/usr/bin:/bin HOME="$run_dir/home" LANG=C.UTF-8 \
     XDG_RUNTIME_DIR="$run_dir/xdg" DISPLAY="$display" ./velmora-stakko >/dev/null 2>&1) &
  game_pid=$!
  DISPLAY=$display xdotool search --sync --onlyvisible --name "Velmora" >/dev/null 2>&1
  sleep "$settle"  # the splash's 3 s and the main window settling
  local hz s0 c0 s1 c1
  hz=$(getconf CLK_TCK)
  s0=$(switches "$game_pid"); c0=$(cpu_ticks "$game_pid")
  sleep "$phase"
  s1=$(switches "$game_pid"); c1=$(cpu_ticks "$game_pid")
  echo "$(libraries "$game_pid") $(sdl_mapped "$game_pid") $(threads "$game_pid")" \
       "$(inotify_watches "$game_pid")" \
       "$(python3 -c "print(f'{($s1 - $s0) / $phase:.1f} {100 * ($c1 - $c0) / $hz / $phase:.2f}')")"
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "Idle, no pad: medians of $runs runs of ${phase} s ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-40s %9s %4s %7s %7s %10s %6s\n' "play folder" libraries SDL threads inotify "wakeups/s" "CPU %"
for play in "${plays[@]}"; do
  rows=()
  for _ in $(seq "$runs"); do rows+=("$(measure_once "$play")"); done
  printf '%s\n' "${rows[@]}" >"$work/rows"
  col() { awk -v c="$1" '{print $c}' "$work/rows"; }
  printf '%-40s %9s %4s %7s %7s %10s %6s\n' "$play" "$(col 1 | median)" "$(col 2 | sort | uniq -c | sort -rn | awk 'NR==1{print $2}')" \
    "$(col 3 | median)" "$(col 4 | median)" "$(col 5 | median)" "$(col 6 | median)"
  sed 's/^/    raw: /' "$work/rows"
done
