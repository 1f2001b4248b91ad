#!/usr/bin/env bash
# Installs the built game the way a package and a player would get it and
# checks the result.
#   1. Into a DESTDIR staging folder with prefix /usr: the installed files,
#      the desktop entry, the icons, the launcher's paths.
#   2. Under a prefix holding a blank and a quote, with a stand-in for the
#      program: the launcher makes the play folder, links the game's files
#      into it, refreshes them after an "upgrade", keeps score.hi, enters the
#      folder and passes the arguments on untouched.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'chmod -R u+w -- "$work" 2>/dev/null; rm -rf -- "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check_eq() { # what expected actual
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}
desktop_value() { # file key
  sed -n "s/^$2=//p" "$1"
}

# --- 1. Staged with prefix /usr, as the package is built -------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

cat >"$work/expected" <<'LIST'
./usr/bin/velmora-stakko
./usr/libexec/velmora-stakko/velmora-stakko
./usr/share/applications/velmora-stakko.desktop
./usr/share/icons/hicolor/128x128/apps/velmora-stakko.png
./usr/share/icons/hicolor/16x16/apps/velmora-stakko.png
./usr/share/icons/hicolor/256x256/apps/velmora-stakko.png
./usr/share/icons/hicolor/32x32/apps/velmora-stakko.png
./usr/share/icons/hicolor/48x48/apps/velmora-stakko.png
./usr/share/icons/hicolor/64x64/apps/velmora-stakko.png
./usr/share/velmora-stakko/menu.wav
./usr/share/velmora-stakko/music.MID
./usr/share/velmora-stakko/vshelp.CHM
./usr/share/velmora-stakko/win.wav
LIST
(cd "$stage" && find . ! -type d | LC_ALL=C sort) >"$work/installed"
LC_ALL=C sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/installed" >&2 || fail "installed files differ from the expected list"

for program in usr/bin/velmora-stakko usr/libexec/velmora-stakko/velmora-stakko; do
  [ -x "$stage/$program" ] || fail "/$program is not executable"
done
for file in music.MID menu.wav win.wav; do
  cmp -s "$source_dir/resources/media/$file" "$stage/usr/share/velmora-stakko/$file" ||
    fail "installed $file differs from resources/media/$file"
done
cmp -s "$source_dir/help/vshelp.CHM" "$stage/usr/share/velmora-stakko/vshelp.CHM" ||
  fail "installed vshelp.CHM differs from help/vshelp.CHM"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48 64 128 256; do
  png=$stage/usr/share/icons/hicolor/${size}x${size}/apps/velmora-stakko.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  check_eq "width and height of the ${size}px icon" "$size $size" \
    "$(od -An -j16 -N8 -tu1 "$png" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')"
done

desktop=$stage/usr/share/applications/velmora-stakko.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
check_eq "Name" "Velmora Stakko" "$(desktop_value "$desktop" Name)"
check_eq "Categories" "Game;BlocksGame;" "$(desktop_value "$desktop" Categories)"
check_eq "Exec" "/usr/bin/velmora-stakko" "$(desktop_value "$desktop" Exec)"
check_eq "Icon" "velmora-stakko" "$(desktop_value "$desktop" Icon)"

launcher=$stage/usr/bin/velmora-stakko
sh -n "$launcher" || fail "the launcher is no valid sh script"
check_eq "the launcher's program" "program='/usr/libexec/velmora-stakko/velmora-stakko'" \
  "$(grep '^program=' "$launcher")"
check_eq "the launcher's data folder" "data_dir='/usr/share/velmora-stakko'" "$(grep '^data_dir=' "$launcher")"

# --- 2. The launcher at work ------------------------------------------------
prefix="$work/pre fix's"
cmake --install "$build" --prefix "$prefix" >/dev/null
data="$prefix/share/velmora-stakko"

desktop-file-validate "$prefix/share/applications/velmora-stakko.desktop" ||
  fail "desktop-file-validate rejects the entry of a prefix with a blank"
check_eq "Exec under a prefix with a blank" "\"$prefix/bin/velmora-stakko\"" \
  "$(desktop_value "$prefix/share/applications/velmora-stakko.desktop" Exec)"

# The stand-in writes where it runs and its arguments, one a line.
cat >"$prefix/libexec/velmora-stakko/velmora-stakko" <<'STANDIN'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$STAKKO_TEST_RECORD"
STANDIN
export STAKKO_TEST_RECORD=$work/record

home="$work/home dir"
data_home="$work/data home"
mkdir -p "$home"
play="$data_home/velmora-stakko"
HOME=$home XDG_DATA_HOME=$data_home "$prefix/bin/velmora-stakko" "two words" '$HOME' '*' ||
  fail "the launcher failed"
check_eq "folder and arguments the program got" "$play
two words
\$HOME
*" "$(cat "$work/record")"
for file in music.MID menu.wav win.wav vshelp.CHM; do
  check_eq "$file in the play folder" "$data/$file" "$(readlink -- "$play/$file" || true)"
done

# An upgrade: new content, a new file; meanwhile a copy went stale and a link
# points into an old install. score.hi is the player's.
printf 'new sound' >"$data/menu.wav"
printf 'new file' >"$data/extra.txt"
rm -- "$play/win.wav" && printf 'stale copy' >"$play/win.wav"
ln -sfn -- "$work/old/music.MID" "$play/music.MID"
printf 'the scores' >"$play/score.hi"
HOME=$home XDG_DATA_HOME=$data_home "$prefix/bin/velmora-stakko" || fail "the launcher failed after an upgrade"
check_eq "menu.wav after the upgrade" "new sound" "$(cat "$play/menu.wav")"
check_eq "a new file after the upgrade" "new file" "$(cat "$play/extra.txt")"
cmp -s "$data/win.wav" "$play/win.wav" || fail "a stale copy of win.wav was not refreshed"
check_eq "a link into an old install" "$data/music.MID" "$(readlink -- "$play/music.MID")"
check_eq "score.hi" "the scores" "$(cat "$play/score.hi")"

# Where the play folder goes without a usable XDG_DATA_HOME.
for xdg in "" "relative/path"; do
  rm -f -- "$work/record"
  HOME=$home XDG_DATA_HOME=$xdg "$prefix/bin/velmora-stakko" || fail "the launcher failed with XDG_DATA_HOME=[$xdg]"
  check_eq "play folder with XDG_DATA_HOME=[$xdg]" "$home/.local/share/velmora-stakko" "$(head -n 1 "$work/record")"
done

# Failures are told, and the program is not started.
run_failing() { # expected message, then the environment for env
  local expected=$1
  shift
  rm -f -- "$work/record"
  if env "$@" "$prefix/bin/velmora-stakko" 2>"$work/error"; then
    fail "the launcher succeeded where it cannot ($expected)"
  fi
  grep -qF -- "$expected" "$work/error" || fail "expected [$expected], got [$(cat "$work/error")]"
  [ ! -e "$work/record" ] || fail "the program was started although: $expected"
}
run_failing "HOME is not set" -u HOME -u XDG_DATA_HOME
printf 'a file' >"$work/blocker"
run_failing "cannot make the play folder $work/blocker/velmora-stakko" "HOME=$home" "XDG_DATA_HOME=$work/blocker"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install and launcher checks passed"
