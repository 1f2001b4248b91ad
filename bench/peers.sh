#!/usr/bin/env bash
# Measures Velmora Stakko beside the floor of its toolkit (a bare Qt window,
# bench/bare_window.cpp, built here), that floor with the game's fonts (the
# same window with a label in each font of the game's main window), the
# floor of its toolkit and sound library together (the same window playing
# a WAV through SDL2 at Ctrl+N, as the game opens its row sound at a new
# game) and three falling-block games that
# players already have from Debian (KBlocks, Quadrapassel, LTris), all as
# black boxes under one Xvfb without a window manager:
#   - time from exec to the first window mapped (bench/first_map.c),
#   - RSS and PSS at idle and after a while of play (smaps_rollup),
#   - CPU per cent of one core at idle, in play and paused (utime+stime),
#   - wake-ups per second at idle, in play and paused (voluntary context
#     switches of all threads, /proc/PID/task/*/status: unlike CPU time they
#     do not grow with the machine's load),
#   - shared libraries loaded (distinct .so files in /proc/PID/maps),
#   - key to pixel: the time from a key sent through XTest to the first
#     change of the game's window on the screen (XDamage, pixels read back),
#     median and 95th percentile (bench/key_to_pixel.c),
#   - the fall steps' timing: the time between changes of the window while
#     no key is pressed, median and 95th percentile of the distance from
#     the median,
#   - ours alone: CPU and wake-ups with the music switched off (on for 2 s,
#     then off, with the game paused and the quiet time of the sound output
#     over), which must be those of the pause.
# Each figure is the median of RUNS runs; every run starts with an empty
# HOME and XDG folders. The results are written to bench/RESULTS.md.
#
# Usage: bench/peers.sh [BUILD_DIR]     (default: the repository's build/)
# Settings (environment): RUNS (5), PHASE_SECONDS (20), SETTLE_SECONDS (6),
#   GAMES ("stakko bare bare-fonts bare-sound kblocks quadrapassel ltris"),
#   MAX_LOAD (0.5), FALL_SECONDS (8), KEY_COUNT (20),
#   LOAD_WAIT_SECONDS (1800), SHOTS (a folder for screenshots of each phase),
#   RESULTS (where to write; bench/RESULTS.md).
# A peer left out of GAMES keeps the figures of the run that last measured
# it, carried over from RESULTS and marked with that run's date.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
stakko="$build/game/velmora-stakko"
runs=${RUNS:-5}
phase=${PHASE_SECONDS:-20}
settle=${SETTLE_SECONDS:-6}
games=${GAMES:-"stakko bare bare-fonts bare-sound kblocks quadrapassel ltris"}
max_load=${MAX_LOAD:-0.5}
fall_seconds=${FALL_SECONDS:-8}
key_count=${KEY_COUNT:-20}
load_wait=${LOAD_WAIT_SECONDS:-1800}
results=${RESULTS:-$here/RESULTS.md}
shots=${SHOTS:-}
# The machine has no sound card: every game gets SDL's silent driver, so
# SDL games (ours and LTris) open and feed an audio device as a player's
# would. The other two do not use SDL and go without sound alike.
audio_driver=dummy

work=$(mktemp -d /tmp/stakko-peers.XXXXXX)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

die() { echo "peers.sh: $*" >&2; exit 1; }

[[ " $games " != *" stakko "* || -x $stakko ]] || die "no game at $stakko: build the target velmora-stakko first"
for tool in Xvfb xdotool dbus-daemon gcc g++ pkg-config python3; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup installs it)"
done

# --- The peers, from Debian's packages --------------------------------------
declare -A package=([kblocks]=kblocks [quadrapassel]=quadrapassel [ltris]=ltris)
declare -A program=([kblocks]=/usr/games/kblocks [quadrapassel]=/usr/games/quadrapassel
                    [ltris]=/usr/games/ltris)
missing=()
for game in $games; do
  [[ $game == stakko || $game == bare* ]] && continue
  [[ -x ${program[$game]} ]] || missing+=("${package[$game]}")
done
if ((${#missing[@]})); then
  ((EUID == 0)) || die "install ${missing[*]} (needs root)"
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

# --- The start-up helper ----------------------------------------------------
gcc -O2 -o "$work/first_map" "$here/first_map.c" -lX11 || die "cannot build first_map"
gcc -O2 -o "$work/key_to_pixel" "$here/key_to_pixel.c" -lXtst -lXdamage -lX11 ||
  die "cannot build key_to_pixel (scripts/setup installs libxtst-dev and libxdamage-dev)"
# The floors: bench/bare_window.cpp built as NAME with the given compiler
# flags, where GAMES names it, hardened as the game is (cmake/hardening.cmake).
hardening=(-fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection -fcf-protection
           -Wl,-z,relro -Wl,-z,now)
build_floor() {
  local name=$1
  shift
  [[ " $games " == *" $name "* ]] || return 0
  # shellcheck disable=SC2046  # pkg-config's flags are words
  g++ -O2 -fPIC "${hardening[@]}" -o "$work/$name" "$here/bare_window.cpp" "$@" \
      $(pkg-config --cflags --libs Qt6Widgets) || die "cannot build the floor $name"
  program[$name]=$work/$name
}
build_floor bare
build_floor bare-fonts -DBARE_GAME_FONTS
# SDL2's headers only: the program loads the library itself at Ctrl+N.
# shellcheck disable=SC2046  # pkg-config's flags are words
build_floor bare-sound -DBARE_SOUND_FILE="\"$repo/resources/media/menu.wav\"" $(pkg-config --cflags sdl2)

# --- A quiet machine ---------------------------------------------------------
load1() { cut -d' ' -f1 /proc/loadavg; }
waited=0
while python3 -c "import sys; sys.exit(float('$(load1)') < float('$max_load'))"; do
  ((waited >= load_wait)) && { echo "load still $(load1) after ${waited}s; measuring anyway" >&2; break; }
  ((waited % 60 == 0)) && echo "waiting for a 1-minute load below $max_load (now $(load1))" >&2
  sleep 10
  waited=$((waited + 10))
done
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- One X server, no window manager ---------------------------------------
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 60 -u "$display_fd" number || die "Xvfb did not start"
exec {display_fd}<&-
display=:$number
export DISPLAY=$display

clk_tck=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of every thread of the process
  sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

context_switches() {  # "TID COUNT" per thread, voluntary switches
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches/ {print tid, $2}' "$task/status" 2>/dev/null
  done
}

# "CPU WAKEUPS" of PID during SECONDS while `action` runs (a function name):
# per cent of one core, and wake-ups per second.
# Threads come and go (a thread pool lets idle threads end): wake-ups are
# counted per thread, a thread born meanwhile with all of its own.
phase_figures() {
  local pid=$1 seconds=$2 action=$3 t0 t1 c0 c1
  c0=$(cpu_ticks "$pid"); context_switches "$pid" >"$work/switches0"; t0=$(date +%s.%N)
  "$action" "$seconds"
  c1=$(cpu_ticks "$pid"); context_switches "$pid" >"$work/switches1"; t1=$(date +%s.%N)
  python3 - "$work/switches0" "$work/switches1" <<PHASE
import sys
before = dict(line.split() for line in open(sys.argv[1]))
after = dict(line.split() for line in open(sys.argv[2]))
woken = sum(int(n) - int(before.get(tid, 0)) for tid, n in after.items())
t = $t1 - $t0
print(f"{($c1 - $c0) / $clk_tck / t * 100:.2f} {woken / t:.1f}")
PHASE
}

memory() {  # "RSS PSS" in MiB
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {printf "%.1f %.1f\n", r / 1024, p / 1024}' \
    "/proc/$1/smaps_rollup"
}

libraries() {
  grep -oE '/[^ ]+\.so(\.[0-9.]+)?$' "/proc/$1/maps" | sort -u | wc -l
}

idle() { sleep "$1"; }

# The game's keys: start a game, move, pause. Quadrapassel takes the click
# on its start/pause button (its Ctrl+N crashes it here), at its place with
# the window at the origin as it is without a window manager.
quadrapassel_button() { xdotool mousemove 492 535 click 1 mousemove 1270 1010; }
game_keys_start() {
  case $current in
    stakko | bare* | kblocks) xdotool key ctrl+n ;;
    quadrapassel) quadrapassel_button ;;
    # LTris opens on its menu: New Game, the game type from Demo to
    # Classic, back up to Start Game.
    ltris)
      local key
      for key in Down Return Down Down Down Down Down Right Up Up Up Up Return; do
        xdotool key "$key"
        sleep 0.2
      done
      ;;
  esac
}
game_keys_pause() {
  case $current in
    stakko | bare*) xdotool key Insert ;;
    kblocks | ltris) xdotool key p ;;
    quadrapassel) quadrapassel_button ;;
  esac
}
play() {  # shifts and turns the figure for the whole phase, never dropping it
  local end=$((SECONDS + $1)) keys=(Left Up Right Right Up Left)
  local i=0
  while ((SECONDS < end)); do
    xdotool key "${keys[i % ${#keys[@]}]}"
    i=$((i + 1))
    sleep 0.4
  done
}

shot() {
  [[ -n $shots ]] || return 0
  mkdir -p "$shots"
  /usr/bin/import -display "$display" -window root "$shots/$current-$run-$1.png" 2>/dev/null || true
}

# The largest visible window of PID gets the keyboard; its place on the
# screen is left in window_area ("X Y W H").
window_area=
focus_window() {
  local pid=$1 best= best_area=0 id w h
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    read -r w h < <(xdotool getwindowgeometry "$id" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
    if ((w * h > best_area)); then best=$id; best_area=$((w * h)); fi
  done
  [[ -n $best ]] || return 0
  xdotool windowfocus --sync "$best" 2>/dev/null || true
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$best")"
  window_area="$X $Y $WIDTH $HEIGHT"
}

# "KEY_MEDIAN KEY_P95 KEYS_UNSEEN FALL_MEDIAN FALL_P95_OFF" of the game in
# play: keys shift the figure left and right, each sent a moment after a
# fall step (bench/key_to_pixel.c).
timing_figures() {
  # shellcheck disable=SC2086  # the area is four words
  "$work/key_to_pixel" $window_area fall "$fall_seconds" >"$work/fall" || true
  # shellcheck disable=SC2086
  "$work/key_to_pixel" $window_area keys "$key_count" Left Right >"$work/keys" || true
  python3 - "$work/fall" "$work/keys" <<'TIMING'
import statistics, sys
def p95(values):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(0.95 * (len(values) - 1))))] if values else float("nan")
falls = [float(l.split()[1]) for l in open(sys.argv[1]) if l.startswith("fall ")]
keys = [l.split()[1] for l in open(sys.argv[2]) if l.startswith("key ")]
seen = [float(k) for k in keys if k != "none"]
fall_median = statistics.median(falls) if falls else float("nan")
off = [abs(f - fall_median) for f in falls]
key_median = statistics.median(seen) if seen else float("nan")
unseen = len(keys) - len(seen) if keys else float("nan")
print(f"{key_median:.2f} {p95(seen):.2f} {unseen} {fall_median:.1f} {p95(off):.1f}")
TIMING
}

# Ours: the music button (SpeedButton5, at the left of the button column)
# clicked with the pointer, which then goes back off every window.
music_button() {
  local x y _
  read -r x y _ _ <<<"$window_area"
  xdotool mousemove $((x + 288)) $((y + 388)) click 1 mousemove 1270 1010
}

# prints: ms rss pss rss_play pss_play cpu_idle cpu_play cpu_paused libs
#         wakeups_idle wakeups_play wakeups_paused
#         key_median key_p95 keys_unseen fall_median fall_p95_off
#         cpu_music_off wakeups_music_off (nan but for ours)
measure_once() {
  local home="$work/$current-$run" ms pid cwd command
  mkdir -p "$home"/{config,data,cache,run}
  chmod 700 "$home/run"
  if [[ $current == stakko ]]; then
    cwd=$(dirname "$stakko"); command=$stakko
  else
    cwd=$home; command=${program[$current]}
  fi
  # A session bus of the run's own, as every desktop has one (KBlocks will
  # not start without it).
  local bus bus_pid
  { read -r bus; read -r bus_pid; } < <(env -i HOME="$home" XDG_RUNTIME_DIR="$home/run" \
      dbus-daemon --session --fork --print-address=1 --print-pid=1)
  read -r ms pid < <(cd "$cwd" && env -i PATH=/usr/bin:/bin:/usr/games DISPLAY="$display" \
      DBUS_SESSION_BUS_ADDRESS="$bus" \
      HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
      SDL_AUDIODRIVER="$audio_driver" FIRST_MAP_LOG="$home/output.log" \
      "$work/first_map" 30000 "$command")
  [[ $ms != timeout ]] || die "$current mapped no window within 30 s"
  sleep "$settle"
  xdotool mousemove 1270 1010  # the pointer stays off every game
  focus_window "$pid"
  shot idle
  local mem_idle cpu_idle cpu_play mem_play cpu_paused libs wake_idle wake_play wake_paused
  mem_idle=$(memory "$pid")
  read -r cpu_idle wake_idle < <(phase_figures "$pid" "$phase" idle)
  game_keys_start
  sleep 0.5
  # On the fresh game, whose figure is away from the walls: no key is
  # refused.
  local timing
  timing=$(timing_figures)
  read -r cpu_play wake_play < <(phase_figures "$pid" "$phase" play)
  mem_play=$(memory "$pid")
  shot play
  game_keys_pause
  sleep 0.5
  read -r cpu_paused wake_paused < <(phase_figures "$pid" "$phase" idle)
  shot paused
  libs=$(libraries "$pid")  # before the music loads its own
  local music_off="nan nan"
  if [[ $current == stakko ]]; then
    music_button
    sleep 2
    # SDL names the thread that feeds its audio device SDLAudioP2 and the like.
    if grep -qs '^SDLAudio' /proc/"$pid"/task/*/comm; then
      music_button
      sleep 4  # the sound output's quiet time is 2 s
      music_off=$(phase_figures "$pid" "$phase" idle)
    else
      echo "peers.sh: the music did not start; music off not measured" >&2
    fi
  fi
  kill -TERM -- "-$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$pid" 2>/dev/null || true
  kill "$bus_pid" 2>/dev/null || true
  sleep 0.5
  echo "$ms $mem_idle $mem_play $cpu_idle $cpu_play $cpu_paused $libs $wake_idle $wake_play $wake_paused" \
       "$timing $music_off"
}

for current in $games; do
  for run in $(seq "$runs"); do
    line=$(measure_once)
    echo "$current $line" | tee -a "$work/raw"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- The report --------------------------------------------------------------
python3 - "$work/raw" "$results" "$runs" "$phase" "$load_before" "$load_after" \
    "$audio_driver" "$games" <<'EOF'
import datetime, platform, re, statistics, subprocess, sys

raw, out, runs, phase, load_before, load_after, audio, games = sys.argv[1:]
today = datetime.date.today().isoformat()
names = {"stakko": "Velmora Stakko", "bare": "bare Qt window",
         "bare-fonts": "bare Qt window + the game's fonts",
         "bare-sound": "bare Qt window + SDL2 WAV", "kblocks": "KBlocks",
         "quadrapassel": "Quadrapassel", "ltris": "LTris"}
peers = ["kblocks", "quadrapassel", "ltris"]

raw_lines = list(open(raw))
rows = {}
for line in raw_lines:
    f = line.split()
    rows.setdefault(f[0], []).append([float(x) for x in f[1:]])

# Peers this run left out keep the figures of the run that last measured
# them, with its date.
try:
    old = open(out).read()
except OSError:
    old = ""
head = old.split("\n## Changes and what they gained")[0]
found = re.search(r"Measured (\d{4}-\d{2}-\d{2})", head)
block_date = found.group(1) if found else "an earlier"
carried, carried_lines, carried_from = {}, {}, {}
for line in head.splitlines():
    m = re.match(r"Raw figures carried over from the run of (\S+):", line)
    if m:
        block_date = m.group(1)
    elif line.startswith("    "):
        f = line.split()
        if f and f[0] in peers and f[0] not in rows:
            carried.setdefault(f[0], []).append([float(x) for x in f[1:]])
            carried_lines.setdefault(f[0], []).append(line.strip())
            carried_from[f[0]] = block_date
rows.update(carried)
order = [g for g in ["stakko", "bare", "bare-fonts", "bare-sound"] + peers if g in rows]

def med(game, i):
    values = [r[i] for r in rows[game] if len(r) > i and r[i] == r[i]]  # NaN: not measured
    return statistics.median(values) if values else None

def label(game):
    return names[game] + (f" (earlier run, {carried_from[game]})" if game in carried else "")

figures = [("exec to first window", "{:.0f}", " ms", (0,)),
           ("idle RSS / PSS", "{:.1f}", " MiB", (1, 2)),
           ("play RSS / PSS", "{:.1f}", " MiB", (3, 4)),
           ("CPU idle / play / paused", "{:.2f}", " %", (5, 6, 7)),
           ("wake-ups idle / play / paused", "{:.1f}", " /s", (9, 10, 11)),
           ("shared libraries", "{:.0f}", "", (8,)),
           ("key to pixel, median / 95th percentile", "{:.1f}", " ms", (12, 13)),
           ("keys that changed nothing within 300 ms", "{:.0f}", "", (14,)),
           ("fall step, median / 95th percentile off it", "{:.1f}", " ms", (15, 16)),
           ("music off: CPU / wake-ups", "{:.2f}", "", (17, 18))]

def cell(fmt, unit, game, idx):
    values = [med(game, i) for i in idx]
    if all(v is None for v in values):
        return "not measured"
    return " / ".join("-" if v is None else fmt.format(v) for v in values) + unit

def ratio(game, other, idx):
    parts = []
    for i in idx:
        a, b = med(game, i), med(other, i)
        if a is None or b is None:
            parts.append("-")
        elif b == 0:
            parts.append("-" if a == 0 else "(0)")
        else:
            parts.append(f"{a / b:.2f}")
    return " / ".join(parts)

lines = ["| | " + " | ".join(label(g) for g in order) + " |",
         "|---|" + "---|" * len(order)]
for name, fmt, unit, idx in figures:
    lines.append(f"| {name} | " + " | ".join(cell(fmt, unit, g, idx) for g in order) + " |")

others = [g for g in order if g != "stakko"]
ratio_text = ""
if "stakko" in rows and others:
    ratio_lines = ["| ours divided by | " + " | ".join(label(g) for g in others) + " |",
                   "|---|" + "---|" * len(others)]
    for name, fmt, unit, idx in figures:
        ratio_lines.append(f"| {name} | " +
                           " | ".join(ratio("stakko", g, idx) for g in others) + " |")
    ratio_text = ("\nRatios, ours divided by each (below 1: ours is lower; \"(0)\": theirs "
                  "measured 0; \"-\": both 0 or not measured):\n\n" + "\n".join(ratio_lines) + "\n")

cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                     capture_output=True, text=True).stdout.strip()
cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
mem = subprocess.run(["sh", "-c", "awk '/MemTotal/ {printf \"%.1f GiB\", $2/1048576}' /proc/meminfo"],
                     capture_output=True, text=True).stdout.strip()
try:
    debian = open("/etc/debian_version").read().strip()
except OSError:
    debian = "?"

keep = ""
marker = "\n## Changes and what they gained"
if marker in old:
    keep = old[old.index(marker):]

carried_note = ""
if carried:
    carried_note = ("\n\nColumns marked as from an earlier run were not measured in this run (the "
                    "program is not installed here): their figures are those of that run, "
                    "under its load, carried over as they stood.")
carried_block = ""
for game in carried:
    carried_block += (f"\nRaw figures carried over from the run of {carried_from[game]}:\n\n" +
                      "".join("    " + l + "\n" for l in carried_lines[game]))

text = f"""# Velmora Stakko beside the games players already have

Measured {today} by `bench/peers.sh` on {cpu} ({cores} cores,
{mem}), Debian {debian}, kernel {platform.release()}.
Load average (1, 5, 15 min) {load_before} before and {load_after} after the run.

{chr(10).join(lines)}
{ratio_text}
Medians of {runs} runs each.{carried_note}

## Method

- One Xvfb (1280 x 1024 x 24), no window manager; the programs run one after another.
- The floor, the bare Qt window, is `bench/bare_window.cpp`, built by the script with the
  game's hardening flags: a `QApplication` and a `QMainWindow` of 581 x 502 with a menu bar
  and a label, shown, and nothing else; like ours it runs without Qt's GL integration.
- The floor with the game's fonts is the same program built with `BARE_GAME_FONTS`: in
  place of its label, one label in each font of the game's main window (MS Sans Serif from
  Wine's fonts, added as the game adds it, Arial and Courier New in their sizes and weights),
  so that it loads the same font files and their tables.
- The floor with sound, the bare Qt window + SDL2 WAV, is the same program built with
  `BARE_SOUND_FILE`: at Ctrl+N it loads SDL2 with `dlopen`, opens its audio, plays
  "menu.wav" once and closes the audio device when it has ended; the least any program that
  sounds through Debian's SDL2 maps and touches, as ours does from its first new game on.
- Every run starts the program with an empty HOME and XDG folders and a bare environment
  (`LANG=C.UTF-8`, a session bus of the run's own, `SDL_AUDIODRIVER={audio}` for all alike: the
  machine has no sound card; SDL's silent driver lets the SDL games open and feed an audio
  device as on a player's machine). Ours runs from the build's play folder.
- Exec to first window: `bench/first_map.c` selects SubstructureNotify on the root window,
  forks and execs the program and reports the time to the first MapNotify (for ours the
  first window is the splash).
- Idle: {phase} s after the first window plus the settling time, before any key; memory is
  `Rss` and `Pss` of `/proc/PID/smaps_rollup`; CPU is utime+stime of `/proc/PID/stat` over
  {phase} s, in per cent of one core.
- Wake-ups: voluntary context switches of all the process's threads
  (`/proc/PID/task/*/status`) over the same {phase} s, per second: how often the process
  sleeps and is woken again, a figure that a loaded machine does not inflate as it does CPU
  time.
- Play: a new game is started (ours, the bare windows and KBlocks Ctrl+N; Quadrapassel a click
  on its start button, as its Ctrl+N crashes it here; LTris through its menu, New Game with
  the game type set from Demo to Classic, then Start Game) and the figure is shifted and
  turned every 0.4 s for {phase} s (never dropped); CPU over that time, memory at its end.
- Paused: the pause key (ours and the bare windows Insert, KBlocks and LTris P, Quadrapassel
  its pause button), CPU over {phase} s.
- Shared libraries: distinct `.so` files in `/proc/PID/maps`, taken at the end of the pause.
- Key to pixel and fall steps: `bench/key_to_pixel.c`, on the fresh game before the play
  phase, on the game's window. Fall: for FALL_SECONDS with no key, the time between one change of the window
  and the next (XDamage on the root window, each change confirmed by reading the pixels
  back); the median, and the 95th percentile of each step's distance from it. Keys: KEY_COUNT
  times, a fall step is awaited, then 80 to 200 ms, then Left or Right (in turn) is sent
  through XTest; the time from the key to the first change of the window's pixels (a median
  and 95th percentile of each run, the table's figures their medians over the runs), and how
  many keys changed nothing within 300 ms. Medians of the runs' medians.
- Music off (ours only): with the game paused, the music button is clicked on, and 2 s later
  off; 4 s later (the sound output closes 2 s after the last sound) CPU in per cent of one
  core and wake-ups per second over {phase} s.

Raw figures (program, ms, idle RSS, PSS, play RSS, PSS, CPU idle, play, paused, libraries,
wake-ups idle, play, paused, key to pixel median, 95th percentile, keys unseen, fall step
median, 95th percentile off it, CPU and wake-ups with the music off; nan: not measured):

{"".join("    " + l for l in raw_lines)}{carried_block}"""
open(out, "w").write(text + keep)
print(text)
EOF
