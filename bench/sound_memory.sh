#!/usr/bin/env bash
# The peak memory of one sound on its way to the output, for the shapes that
# once cost the most: a 4-minute CD-quality sound, which must play, and small
# files of low rates or many channels that grow many times over. Each runs in
# a process of its own (stakko-sound-memory), whose peak resident size is
# what the game adds to its own (some 40 MiB) at New game. Fails when a sound
# that must play does not, or when a peak passes its ceiling.
#
#   bench/sound_memory.sh PATH/TO/stakko-sound-memory
#   bench/sound_memory.sh --game PATH/TO/PLAY-FOLDER
#   bench/sound_memory.sh --music PATH/TO/PLAY-FOLDER
#
# With --game, the real game runs under Xvfb from a copy of the play folder
# whose menu.wav is the 4-minute CD-quality sound, starts three games, and
# its peak resident size (VmHWM) is printed; it must stay under 250 MB.
# With --music, the music.MID of that copy holds as many events as the game
# plays (1,000,000 in one track); the game is asked for music from its
# Options menu and its peak, with the file's and the game's own music side
# by side, is printed; it must stay under 250 MB.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# game_peak FOLDER STEPS: the real game started under Xvfb from FOLDER and
# focused, then the bash file STEPS run beside it (`hwm` reads the game's
# peak so far); prints the game's peak resident size (VmHWM) in KiB.
game_peak() {
  cat >"$work/run.sh" <<'RUN'
#!/usr/bin/env bash
set -u
cd "$1"
SDL_AUDIODRIVER=dummy ./velmora-stakko >/dev/null 2>&1 &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Velmora Стакко$" | head -1)
xdotool windowfocus --sync "$window"
hwm() { awk '/VmHWM/ { print $2 }' "/proc/$game/status"; }
# shellcheck source=/dev/null
source "$2"
peak_kib=$(hwm)
kill "$game"
wait "$game" 2>/dev/null
echo "$peak_kib"
RUN
  xvfb-run -a bash "$work/run.sh" "$1" "$2" 2>/dev/null | tail -1
}

if [ "${1:-}" = --music ]; then
  play=${2:?usage: sound_memory.sh --music PATH/TO/PLAY-FOLDER}
  mkdir "$work/own" "$work/large"
  cp -r "$play"/. "$work/own/"
  cp -r "$play"/. "$work/large/"
  # A tempo, 999,998 notes turned on and off a tick apart, the track's end.
  python3 - "$work/large/music.MID" <<'PY'
import struct, sys
events = bytearray(b"\x00\xff\x51\x03\x07\xa1\x20")
events += (b"\x01\x90\x3c\x40" + b"\x01\x80\x3c\x00") * (999_998 // 2)
events += b"\x00\xff\x2f\x00"
with open(sys.argv[1], "wb") as out:
    out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
    out.write(b"MTrk" + struct.pack(">I", len(events)) + bytes(events))
PY
  # The music switched on from the Options menu (its fourth item) and heard
  # for ten seconds.
  cat >"$work/steps.sh" <<'STEPS'
sleep 1
xdotool key alt
sleep 0.3
xdotool key Right Down
sleep 0.3
xdotool key Down Down Down Return
sleep 10
STEPS
  own_kib=$(game_peak "$work/own" "$work/steps.sh")
  large_kib=$(game_peak "$work/large" "$work/steps.sh")
  echo "the game playing its own music: peak $((own_kib / 1024)) MiB"
  echo "the game playing 1,000,000 events of music: peak $((large_kib / 1024)) MiB"
  [ "$large_kib" -lt 244140 ]  # 250 MB
  exit
fi

# make NAME SECONDS RATE CHANNELS BITS: a wave of a quiet rising ramp.
make() {
  python3 - "$work/$1" "$2" "$3" "$4" "$5" <<'PY'
import struct, sys
path, seconds, rate, channels, bits = sys.argv[1], float(sys.argv[2]), *map(int, sys.argv[3:])
width = bits // 8
frames = int(seconds * rate)
frame = bytes(channels * width)
data_length = frames * channels * width
with open(path, "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", 36 + data_length) + b"WAVE")
    out.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * channels * width,
                                    channels * width, bits))
    out.write(b"data" + struct.pack("<I", data_length))
    block = (b"\x10" * width * channels) * 4096
    left = data_length
    while left > 0:
        out.write(block[:left])
        left -= len(block)
PY
}

if [ "${1:-}" = --game ]; then
  play=${2:?usage: sound_memory.sh --game PATH/TO/PLAY-FOLDER}
  mkdir "$work/play"
  cp -r "$play"/. "$work/play/"
  make play/menu.wav 240 44100 2 16
  # Each New game plays menu.wav: the peak is read once it has stopped
  # rising for three seconds.
  cat >"$work/steps.sh" <<'STEPS'
for _ in 1 2 3; do
  xdotool key ctrl+n
  last=0
  steady=0
  while [ "$steady" -lt 3 ]; do
    sleep 1
    now=$(hwm)
    if [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0; fi
    last=$now
  done
done
STEPS
  peak_kib=$(game_peak "$work/play" "$work/steps.sh")
  echo "the game with a 4-minute CD-quality menu.wav: peak $((peak_kib / 1024)) MiB"
  [ "$peak_kib" -lt 244140 ]  # 250 MB
  exit
fi
driver=${1:?usage: sound_memory.sh PATH/TO/stakko-sound-memory}

# name, seconds, rate, channels, bits, ceiling of the peak in MiB, must play
cases=(
  "cd-4min.wav 240 44100 2 16 200 yes"
  "8ch-4k-12MB.wav 196 4000 8 16 150 yes"
  "mono8-4k-760KB.wav 190 4000 1 8 100 yes"
  "cd-7min.wav 420 44100 2 16 200 no"
)
status=0
printf '%-22s %10s %12s  %s\n' sound "peak MiB" "file MiB" outcome
for row in "${cases[@]}"; do
  read -r name seconds rate channels bits ceiling must_play <<<"$row"
  make "$name" "$seconds" "$rate" "$channels" "$bits"
  IFS=$'\t' read -r peak_kib frames outcome < <("$driver" "$work/$name")
  peak_mib=$((peak_kib / 1024))
  file_mib=$(($(stat -c %s "$work/$name") / 1048576))
  printf '%-22s %10s %12s  %s\n' "$name" "$peak_mib" "$file_mib" "$outcome ($frames frames)"
  if [ "$peak_mib" -gt "$ceiling" ]; then
    echo "  peak past its ceiling of $ceiling MiB" >&2
    status=1
  fi
  if [ "$must_play" = yes ] && [ "$outcome" != played ]; then
    echo "  a sound that must play did not" >&2
    status=1
  fi
  if [ "$must_play" = no ] && [ "$outcome" = played ]; then
    echo "  a sound past the limit played" >&2
    status=1
  fi
  rm -f "$work/$name"
done
exit $status
