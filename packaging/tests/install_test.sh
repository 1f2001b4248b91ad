#!/usr/bin/env bash
# Installs the built game the way a package and a player would get it and
# checks the result.
#   1. Into a DESTDIR staging folder with prefix /usr: the installed files,
#      the desktop entry, the icons, the launcher's paths, the AppStream
#      metainfo (appstreamcli), the manual page; then the Debian package,
#      made with dpkg-buildpackage by packaging/make-package: the same files
#      in it, nothing for lintian to find, the program hardened, stripped,
#      free of the build path and with its debug data in the -dbgsym
#      package.
#   2. Under a prefix holding a blank and a quote, with a stand-in for the
#      program: the launcher makes the play folder, links the game's files
#      into it, refreshes them after an "upgrade", keeps score.hi, enters the
#      folder and passes the arguments on untouched.
#   3. Many launchers started at once, on a first start and after an
#      upgrade: all succeed, and the game's files are never missing.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'chmod -R u+w -- "$work" 2>/dev/null; rm -rf -- "$work"' EXIT
failures=0
for tool in lintian appstreamcli dpkg-buildpackage dh hardening-check man; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing (scripts/setup installs it)" >&2
    exit 1
  }
done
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
./usr/games/velmora-stakko
./usr/libexec/velmora-stakko/velmora-stakko
./usr/share/applications/org.example.velmora_stakko.desktop
./usr/share/doc/velmora-stakko/changelog.gz
./usr/share/doc/velmora-stakko/copyright
./usr/share/icons/hicolor/128x128/apps/velmora-stakko.png
./usr/share/icons/hicolor/16x16/apps/velmora-stakko.png
./usr/share/icons/hicolor/256x256/apps/velmora-stakko.png
./usr/share/icons/hicolor/32x32/apps/velmora-stakko.png
./usr/share/icons/hicolor/48x48/apps/velmora-stakko.png
./usr/share/icons/hicolor/64x64/apps/velmora-stakko.png
./usr/share/man/man6/velmora-stakko.6.gz
./usr/share/metainfo/org.example.velmora_stakko.metainfo.xml
./usr/share/velmora-stakko/menu.wav
./usr/share/velmora-stakko/music.MID
./usr/share/velmora-stakko/vshelp.CHM
./usr/share/velmora-stakko/win.wav
LIST
(cd "$stage" && find . ! -type d | LC_ALL=C sort) >"$work/installed"
LC_ALL=C sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/installed" >&2 || fail "installed files differ from the expected list"

for program in usr/games/velmora-stakko usr/libexec/velmora-stakko/velmora-stakko; do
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

desktop=$stage/usr/share/applications/org.example.velmora_stakko.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
check_eq "Name" "Velmora Stakko" "$(desktop_value "$desktop" Name)"
check_eq "Categories" "Game;BlocksGame;" "$(desktop_value "$desktop" Categories)"
check_eq "Exec" "/usr/games/velmora-stakko" "$(desktop_value "$desktop" Exec)"
check_eq "Icon" "velmora-stakko" "$(desktop_value "$desktop" Icon)"
# The desktop knows the game's windows by the id the program gives them (its
# Wayland app id), which must name this entry. Qt keeps the id as UTF-16.
strings -el "$stage/usr/libexec/velmora-stakko/velmora-stakko" | grep -qx 'org.example.velmora_stakko' ||
  fail "the program does not give the desktop entry's name as its id"

launcher=$stage/usr/games/velmora-stakko
sh -n "$launcher" || fail "the launcher is no valid sh script"
check_eq "the launcher's program" "program='/usr/libexec/velmora-stakko/velmora-stakko'" \
  "$(grep '^program=' "$launcher")"
check_eq "the launcher's data folder" "data_dir='/usr/share/velmora-stakko'" "$(grep '^data_dir=' "$launcher")"

# What software centres read: valid with neither error nor warning (the
# home page is not fetched: its host need not be reachable from here), and
# naming the desktop entry that is installed.
metainfo=$stage/usr/share/metainfo/org.example.velmora_stakko.metainfo.xml
appstreamcli validate --no-net --explain "$metainfo" >"$work/appstream" 2>&1 ||
  fail "appstreamcli rejects the metainfo: $(cat "$work/appstream")"
! grep -q '^[EW]:' "$work/appstream" || fail "appstreamcli finds fault with the metainfo: $(cat "$work/appstream")"
check_eq "the metainfo's desktop entry" "org.example.velmora_stakko.desktop" \
  "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
check_eq "the metainfo's id" "org.example.velmora_stakko" "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")"

# The manual page reads without a complaint from man.
man_page=$stage/usr/share/man/man6/velmora-stakko.6.gz
gzip -t "$man_page" || fail "the manual page is not gzip-compressed"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)
check_eq "man's warnings on the manual page" "" "$man_warnings"
zcat "$man_page" | grep -q '^\.SH KEYS' || fail "the manual page has no keys"
check_eq "the copyright file's format" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$(head -n 1 "$stage/usr/share/doc/velmora-stakko/copyright")"

# The Debian package, made as the README says: the same files as the staged
# install, and Debian's own checks find nothing in the binary and source
# packages, informational and pedantic tags included.
# It compiles the game at a lower priority than the tests beside it.
if ! nice -n 10 "$source_dir/packaging/make-package" "$source_dir" "$work/package" >"$work/package.log" 2>&1; then
  fail "the package was not made: $(tail -n 30 "$work/package.log")"
else
  deb=$(ls "$work"/package/velmora-stakko_*.deb)
  dbgsym=$(ls "$work"/package/velmora-stakko-dbgsym_*.deb)
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort >"$work/packaged"
  diff -u "$work/expected" "$work/packaged" >&2 || fail "the package's files differ from the expected list"
  # lintian's complaint of running as root goes to its error output.
  lintian -i -I --pedantic --fail-on error,warning,info,pedantic \
    "$work"/package/*.dsc "$deb" "$dbgsym" >"$work/lintian" 2>"$work/lintian.err" ||
    fail "lintian finds fault with the packages: $(cat "$work/lintian" "$work/lintian.err")"
  [ ! -s "$work/lintian" ] || fail "lintian finds fault with the packages: $(cat "$work/lintian")"

  # The program: hardened, stripped, without the compiler's .comment, and
  # naming no folder of the build; its debug data, in the -dbgsym package
  # under its build id, names none either.
  dpkg-deb -x "$deb" "$work/unpacked"
  dpkg-deb -x "$dbgsym" "$work/unpacked-dbgsym"
  program=$work/unpacked/usr/libexec/velmora-stakko/velmora-stakko
  # Control-flow protection cannot be marked on Debian 12: its C library's
  # start files carry no such mark, so the linker leaves it off every program.
  hardening-check --nocfprotection "$program" >"$work/hardening" 2>&1 ||
    fail "the program lacks hardening: $(cat "$work/hardening")"
  sections=$(readelf -S -W "$program")
  ! grep -qE '\.(debug_info|symtab|comment) ' <<<"$sections" || fail "the program is not stripped of its symbols, debug data and .comment"
  build_id=$(readelf -n "$program" | awk '/Build ID/ { print $3 }')
  debug_file=$work/unpacked-dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  [ -f "$debug_file" ] || fail "the -dbgsym package holds no debug data for build id [$build_id]"
  objcopy --decompress-debug-sections "$debug_file" "$work/debug-data"
  for file in "$program" "$work/debug-data"; do
    ! grep -qaF "$work/package" "$file" || fail "$(basename "$file") names the folder it was built in"
  done
fi

# --- 2. The launcher at work ------------------------------------------------
prefix="$work/pre fix's"
cmake --install "$build" --prefix "$prefix" >/dev/null
data="$prefix/share/velmora-stakko"

desktop-file-validate "$prefix/share/applications/org.example.velmora_stakko.desktop" ||
  fail "desktop-file-validate rejects the entry of a prefix with a blank"
check_eq "Exec under a prefix with a blank" "\"$prefix/games/velmora-stakko\"" \
  "$(desktop_value "$prefix/share/applications/org.example.velmora_stakko.desktop" Exec)"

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
HOME=$home XDG_DATA_HOME=$data_home "$prefix/games/velmora-stakko" "two words" '$HOME' '*' ||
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
HOME=$home XDG_DATA_HOME=$data_home "$prefix/games/velmora-stakko" || fail "the launcher failed after an upgrade"
check_eq "menu.wav after the upgrade" "new sound" "$(cat "$play/menu.wav")"
check_eq "a new file after the upgrade" "new file" "$(cat "$play/extra.txt")"
cmp -s "$data/win.wav" "$play/win.wav" || fail "a stale copy of win.wav was not refreshed"
check_eq "a link into an old install" "$data/music.MID" "$(readlink -- "$play/music.MID")"
check_eq "score.hi" "the scores" "$(cat "$play/score.hi")"

# Where the play folder goes without a usable XDG_DATA_HOME.
for xdg in "" "relative/path"; do
  rm -f -- "$work/record"
  HOME=$home XDG_DATA_HOME=$xdg "$prefix/games/velmora-stakko" || fail "the launcher failed with XDG_DATA_HOME=[$xdg]"
  check_eq "play folder with XDG_DATA_HOME=[$xdg]" "$home/.local/share/velmora-stakko" "$(head -n 1 "$work/record")"
done

# Failures are told, and the program is not started.
run_failing() { # expected message, then the environment for env
  local expected=$1
  shift
  rm -f -- "$work/record"
  if env "$@" "$prefix/games/velmora-stakko" 2>"$work/error"; then
    fail "the launcher succeeded where it cannot ($expected)"
  fi
  grep -qF -- "$expected" "$work/error" || fail "expected [$expected], got [$(cat "$work/error")]"
  [ ! -e "$work/record" ] || fail "the program was started although: $expected"
}
run_failing "HOME is not set" -u HOME -u XDG_DATA_HOME
printf 'a file' >"$work/blocker"
run_failing "cannot make the play folder $work/blocker/velmora-stakko" "HOME=$home" "XDG_DATA_HOME=$work/blocker"

# --- 3. Many launchers at once ---------------------------------------------
# A player who starts the game twice in a row, or a desktop that starts it
# for several sessions: every launcher succeeds, and neither they nor a game
# already running ever find one of the game's files missing.
# This stand-in notes any of the game's files it cannot read in its folder.
cat >"$prefix/libexec/velmora-stakko/velmora-stakko" <<'STANDIN'
#!/bin/sh
for file in music.MID menu.wav win.wav vshelp.CHM; do
  [ -r "$file" ] || echo "the program found no $file" >>"$STAKKO_TEST_RECORD"
done
STANDIN
race_home=$work/race
race_play=$race_home/.local/share/velmora-stakko
race_launchers=60
start_many() { # what the play folder was like before
  local i pids=() watcher
  rm -f -- "$work/record" "$work"/race-*.err
  # Meanwhile a running game would be opening the files it plays.
  # A file counts as missing only once it has been there.
  (
    declare -A seen=()
    while [ ! -e "$work/race-done" ]; do
      for file in music.MID menu.wav win.wav vshelp.CHM; do
        if [ -e "$race_play/$file" ]; then
          seen[$file]=1
        elif [ -n "${seen[$file]:-}" ]; then
          echo "$file was missing for a moment" >>"$work/record"
        fi
      done
    done
  ) &
  watcher=$!
  for i in $(seq "$race_launchers"); do
    HOME=$race_home XDG_DATA_HOME= "$prefix/games/velmora-stakko" 2>"$work/race-$i.err" &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || fail "launcher $((i + 1)) of $race_launchers at once ($1) failed: $(cat "$work/race-$((i + 1)).err")"
  done
  touch "$work/race-done"
  wait "$watcher"
  rm -f -- "$work/race-done"
  [ ! -s "$work/record" ] || fail "$race_launchers launchers at once ($1): $(sort "$work/record" | uniq -c | tr '\n' ';')"
  for file in music.MID menu.wav win.wav vshelp.CHM; do
    check_eq "$file after $race_launchers launchers at once ($1)" "$data/$file" "$(readlink -- "$race_play/$file" || true)"
  done
  check_eq "what is left in the play folder ($1)" "extra.txt menu.wav music.MID vshelp.CHM win.wav" \
    "$(cd "$race_play" && ls -A | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
}
mkdir -p "$race_home"
start_many "a first start"
# An upgrade: every link points into an old install, and one is a copy.
for file in music.MID menu.wav win.wav vshelp.CHM extra.txt; do
  ln -sfn -- "$work/old/$file" "$race_play/$file"
done
rm -- "$race_play/win.wav" && printf 'stale copy' >"$race_play/win.wav"
start_many "after an upgrade"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install and launcher checks passed"
