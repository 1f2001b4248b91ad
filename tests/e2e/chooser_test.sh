#!/usr/bin/env bash
# The picture chooser in the real program under Xvfb, as a player uses it:
# the chooser button opens it centred, OK does nothing before a click, a
# click on the fourth thumbnail from the left shows it in the preview, OK
# closes it; a new game then keeps the home-page invitation away; the
# chooser opened during the game leaves the figure falling; and the game
# is played (figures turned, shifted and dropped as a careful player would)
# until a row goes, when the picture panel shows the top pixel rows of the
# chosen picture. Everything is read from screenshots.
#
# Usage (inside an X server of 1280 x 1024):
#   chooser_test.sh GAME_DIR BLOCK_BMP PICTURE_DIR FIGURE_TABLE
# PICTURE_DIR holds the game's RCDATA_1.jpg .. RCDATA_10.jpg; FIGURE_TABLE
# is engine/figure_table.h, whose masks tell the figures apart.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../common/desktop.sh
source "$(dirname "$0")/../common/desktop.sh"

game_dir=$1
block_bitmap=$2
picture_dir=$3
figure_table=$4
screen_w=1280
screen_h=1024
chooser_w=464
chooser_h=204
# Screenshots in a format that is quick to write and read.
shot_format=miff

make_work_folder
quiet_surroundings
# The chooser's short-lived files go here; none may stay.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
copy_play_folder "$game_dir"
block_colour=$(block_colour_in "$block_bitmap") || fail "cannot read the block colour"

# Cuts a rectangle (W H X Y) out of a screenshot into a file.
cut_out() {
  /usr/bin/convert "$work/$1.miff" -crop "${3}x${4}+${5}+${6}" +repage "$work/$2.png"
}

# Mean difference of two images of one size, 0 (same) to 1.
difference() {
  /usr/bin/convert "$1" "$2" -compose difference -composite -colorspace gray \
      -format '%[fx:mean]' info:
}

below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

chooser_open() { window_shown "Выбор"; }

start_game 150
wait_for_main_window
focus_window "$main"
sleep 0.5

# Screen points of the main window's client area.
click_main() { xdotool mousemove $(( mx + $1 )) $(( client_top + $2 )) click 1; }
open_chooser() {
  click_main 288 271  # the chooser button: its panel at 251,185, the button at 16,65, 43 wide
  chooser=$(wait_for_window "Выбор") || fail "the chooser button opened nothing"
  read -r cx cy cw ch < <(window_box "$chooser")
  sleep 0.4
}
click_chooser() { xdotool mousemove $(( cx + $1 )) $(( cy + $2 )) click 1; sleep 0.4; }
click_thumbnail() { click_chooser $(( $1 + 40 )) 47; }
click_ok() { click_chooser 443 170; }

# Dark pixels (text) in the picture panel's lower part, where the home-page
# invitation stands.
invitation_ink() {
  /usr/bin/convert "$work/$1.miff" -crop "250x120+$(( mx + 330 ))+$(( client_top + 370 ))" +repage \
      -colorspace gray -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:
}

# The panel's top rows (Image2 at 330,1) against the chosen picture, large
# picture 8; prints how many rows from the top show the picture (0, 5, 10,
# 15 or 20).
uncovered_rows() {
  local shown=0 h
  for h in 5 10 15 20; do
    cut_out "$1" panel 250 "$h" $(( mx + 330 )) $(( client_top + 1 ))
    /usr/bin/convert "$picture_dir/RCDATA_8.jpg" -crop "250x${h}+0+0" +repage "$work/top.png"
    below "$(difference "$work/panel.png" "$work/top.png")" 0.02 && shown=$h || break
  done
  echo "$shown"
}


shot idle
[ "$(invitation_ink idle)" -gt 50 ] || fail "no home-page invitation on the idle screen"

# The chooser, centred on the desktop, with the preview hidden.
open_chooser
[ "$cw" = "$chooser_w" ] && [ "$ch" = "$chooser_h" ] || fail "chooser is ${cw}x${ch}"
dx=$(( (screen_w - cw) / 2 - cx )); dy=$(( (screen_h - ch) / 2 - cy ))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "chooser not centred: $cx,$cy"

# The preview box (325,104, 81 x 81) against each thumbnail scaled to it:
# prints the number of the closest one and its difference.
closest_thumbnail() {
  cut_out "$1" preview 81 81 $(( cx + 325 )) $(( cy + 104 ))
  for n in 1 2 3 4 5; do
    /usr/bin/convert "$picture_dir/RCDATA_$n.jpg" -resize '81x81!' "$work/thumb$n.png"
    echo "$n $(difference "$work/preview.png" "$work/thumb$n.png")"
  done | sort -k2 -g | head -1
}

# OK before any click does nothing.
click_ok
chooser_open || fail "OK closed the chooser before a thumbnail was clicked"
shot unpicked
read -r _ unpicked_diff < <(closest_thumbnail unpicked)
below 0.05 "$unpicked_diff" || fail "the preview shows a picture before a click ($unpicked_diff)"

# The fourth thumbnail from the left is Image3: the preview shows thumbnail 3.
click_thumbnail 280
shot picked
read -r shown_number shown_diff < <(closest_thumbnail picked)
[ "$shown_number" = 3 ] && below "$shown_diff" 0.05 ||
  fail "the preview shows thumbnail $shown_number ($shown_diff), not 3"
click_ok
sleep 0.3
chooser_open && fail "OK after a click left the chooser open"

# A confirmed picture keeps the invitation away when the game starts.
focus_window "$main"
xdotool key ctrl+n
sleep 0.8
shot started
[ "$(invitation_ink started)" -lt 10 ] || fail "the invitation stays in a game with a chosen picture"
[ "$(uncovered_rows started)" = 0 ] || fail "the picture shows before any row was cleared"

# ---- The well, read from screenshots ------------------------------------
# 200 characters, rows from the top, "#" where the middle of a cell has the
# block colour.
well_of() { read_well "$work/$1.miff" | tr -d '\n'; }

# Splits a well into the settled stack and the falling figure. Every
# settled figure came to rest on the floor or on another one, so until a
# row goes the stack is what hangs together with the floor; the rest falls.
# Prints the stack (200 characters) and the falling cells ("row,col", 1-based).
split_well() {
  awk -v w="$1" 'BEGIN {
    for (i = 0; i < 200; i++) { g[i] = substr(w, i + 1, 1) == "#"; s[i] = 0 }
    n = 0
    for (c = 0; c < 10; c++) if (g[190 + c]) { s[190 + c] = 1; q[n++] = 190 + c }
    for (k = 0; k < n; k++) {
      i = q[k]; r = int(i / 10); c = i % 10
      if (r > 0 && g[i - 10] && !s[i - 10]) { s[i - 10] = 1; q[n++] = i - 10 }
      if (r < 19 && g[i + 10] && !s[i + 10]) { s[i + 10] = 1; q[n++] = i + 10 }
      if (c > 0 && g[i - 1] && !s[i - 1]) { s[i - 1] = 1; q[n++] = i - 1 }
      if (c < 9 && g[i + 1] && !s[i + 1]) { s[i + 1] = 1; q[n++] = i + 1 }
    }
    stack = ""; falling = ""
    for (i = 0; i < 200; i++) {
      stack = stack (s[i] ? "#" : ".")
      if (g[i] && !s[i]) falling = falling (int(i / 10) + 1) "," (i % 10 + 1) " "
    }
    print stack; print falling
  }'
}

# Takes screenshots until a falling figure (4 or 5 cells) is in the well;
# leaves the stack in $stack, the figure in $cells, the picture in now.miff.
stack=""; cells=""
observe() {
  local parts
  for _ in $(seq 40); do
    shot now
    parts=$(split_well "$(well_of now)")
    stack=$(head -1 <<<"$parts"); cells=$(tail -1 <<<"$parts")
    case $(wc -w <<<"$cells") in 4 | 5) return 0 ;; esac
    sleep 0.1
  done
  return 1
}

# The figure masks of the game, one line of 16 digits per kind and turn.
grep -E '^ *[01],.*// rotation' "$figure_table" | sed 's|//.*||' | tr -cd '0-9\n' >"$work/masks"
[ "$(wc -l <"$work/masks")" = 48 ] || fail "cannot read the figure masks"

# Knows the falling figure by its cells, tries every number of turns (Up)
# and every shift (Left, Right) the figure can make from where it is, drops
# it (Space), and scores each result as a tidy player would: whole rows
# first, then few covered holes, a low and even surface. Prints the keys
# of the best.
plan() {
  awk -v stack="$1" -v falling="$2" '
    { mask[NR] = $0 }
    function cell(L, q) { return substr(mask[L], q, 1) == "1" }
    function fits(kind, rot, col, row,   L, q, r, c) {
      if (rot > 4) rot = 1
      L = (kind - 1) * 4 + rot
      for (q = 1; q <= 16; q++) if (cell(L, q)) {
        c = col + (q - 1) % 4 + 1; r = row + int((q - 1) / 4) + 1
        if (c < 1 || c > 10 || r > 20) return 0
        if (r >= 1 && g[r, c]) return 0
      }
      return 1
    }
    function know(   n, k, p, L, q, cnt, mi, mj, col, row, ok, i, j) {
      n = split(falling, cells, " "); minr = 99; minc = 99
      for (k = 1; k <= n; k++) {
        split(cells[k], p, ","); seen[p[1] SUBSEP p[2]] = 1
        if (p[1] < minr) minr = p[1]; if (p[2] < minc) minc = p[2]
      }
      for (L = 1; L <= 48; L++) {
        cnt = 0; mi = 9; mj = 9
        for (q = 1; q <= 16; q++) if (cell(L, q)) {
          cnt++; i = (q - 1) % 4 + 1; j = int((q - 1) / 4) + 1
          if (i < mi) mi = i; if (j < mj) mj = j
        }
        if (cnt != n) continue
        col = minc - mi; row = minr - mj; ok = 1
        for (q = 1; q <= 16; q++) if (cell(L, q))
          if (!(((row + int((q - 1) / 4) + 1) SUBSEP (col + (q - 1) % 4 + 1)) in seen)) ok = 0
        if (ok) { kind = int((L - 1) / 4) + 1; rot0 = (L - 1) % 4 + 1; col0 = col; row0 = row; return 1 }
      }
      return 0
    }
    function score(kind, rot, col, row,   r, c, h, L, q, full, f, holes, total, bump, prev, top) {
      for (r = 1; r <= 20; r++) for (c = 1; c <= 10; c++) t[r, c] = g[r, c]
      L = (kind - 1) * 4 + rot
      for (q = 1; q <= 16; q++) if (cell(L, q)) t[row + int((q - 1) / 4) + 1, col + (q - 1) % 4 + 1] = 1
      full = 0
      for (r = 1; r <= 20; r++) { f = 1; for (c = 1; c <= 10; c++) if (!t[r, c]) f = 0; full += f }
      holes = 0; total = 0; bump = 0; prev = -1
      for (c = 1; c <= 10; c++) {
        h = 0; top = 0
        for (r = 1; r <= 20; r++) if (t[r, c]) { if (!top) { top = 1; h = 21 - r } } else if (top) holes++
        total += h
        if (prev >= 0) bump += (h > prev ? h - prev : prev - h)
        prev = h
      }
      return 1000 * full - 40 * holes - 2 * total - bump
    }
    END {
      for (r = 1; r <= 20; r++) for (c = 1; c <= 10; c++) g[r, c] = substr(stack, (r - 1) * 10 + c, 1) == "#"
      if (!know()) { print "unknown"; exit }
      best = ""
      for (turns = 0; turns < 4; turns++) {
        rot = rot0
        for (u = 0; u < turns; u++) if (fits(kind, rot + 1, col0, row0)) rot = rot % 4 + 1
        for (target = -3; target <= 10; target++) {
          col = col0; ok = 1
          while (col != target) {
            step = target > col ? 1 : -1
            if (!fits(kind, rot, col + step, row0)) { ok = 0; break }
            col += step
          }
          if (!ok) continue
          row = row0
          while (fits(kind, rot, col, row + 1)) row++
          value = score(kind, rot, col, row)
          if (best == "" || value > best) {
            best = value; keys = ""
            for (u = 0; u < turns; u++) keys = keys "Up "
            for (u = col0; u < col; u++) keys = keys "Right "
            for (u = col0; u > col; u--) keys = keys "Left "
            keys = keys "space"
          }
        }
      }
      print keys
    }' "$work/masks"
}

# ---- The chooser over a running game ------------------------------------
# The first figure falls on behind the open chooser until it lies on the
# floor, in the rows below the chooser.
open_chooser
landed=""
for _ in $(seq 60); do
  shot behind
  if [ "$(well_of behind | cut -c141-200 | tr -cd '#' | wc -c)" -ge 4 ]; then landed=yes; break; fi
  sleep 0.2
done
[ -n "$landed" ] || fail "the figure stopped falling while the chooser was open"
click_thumbnail 280
click_ok
chooser_open && fail "the chooser stayed open"
focus_window "$main"

# ---- Play until a row goes ----------------------------------------------
uncovered=0
for figure in $(seq 40); do
  seen=0
  observe || seen=$?
  # A row goes at the spawn test of the figure after the one that filled it.
  uncovered=$(uncovered_rows now)
  [ "$uncovered" = 0 ] || break
  [ "$seen" = 0 ] || fail "figure $figure did not show; well: $stack"
  keys=$(plan "$stack" "$cells")
  [ "$keys" != unknown ] || fail "figure $figure not known: $cells"
  # shellcheck disable=SC2086  # one key a word
  xdotool key $keys
done
[ "$uncovered" != 0 ] || fail "no row was cleared in 40 figures"
echo "rows of the picture uncovered: $uncovered"
cut_out now panel_below 250 1 $(( mx + 330 )) $(( client_top + 1 + uncovered ))
/usr/bin/convert "$picture_dir/RCDATA_8.jpg" -crop "250x1+0+${uncovered}" +repage "$work/row_below.png"
below 0.02 "$(difference "$work/panel_below.png" "$work/row_below.png")" ||
  fail "the panel shows more of the picture than the rows cleared"

# No short-lived picture file is left behind.
[ -z "$(ls -A "$TMPDIR")" ] || fail "files left in the temporary folder: $(ls -A "$TMPDIR")"

xdotool key ctrl+e
expect_game_ends "on Ctrl+E"
echo "PASS"
