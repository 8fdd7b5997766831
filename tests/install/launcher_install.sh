#!/usr/bin/env bash
# The installed launcher under Xvfb with a window manager. Prefix and data home both hold
# spaces. The first start makes the game folder from the template (copies of the data
# files, links to the rest) and starts the game in it; a later start keeps what the player
# changed, brings back what was deleted and renews the game's own links and old copies;
# --pictures starts the picture games and other arguments reach the game; without the
# template the launcher refuses with a message and creates nothing. The language of a new
# game folder follows the locale; a folder that exists keeps its own.
source "$(dirname "$0")/common.sh"

command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v openbox >/dev/null || skip "openbox is not installed"

prefix="$WORK/pre fix"
install_to "$prefix"
launcher="$prefix/bin/torvane-launcher"
template="$prefix/share/torvane/game"
tool="$prefix/bin/torvane-data"
[ -x "$launcher" ] || fail "the launcher is not installed as a program"
solver="$prefix/bin/torvane-solve"
[ "$("$solver" --version)" = "torvane-solve $TORVANE_VERSION" ] || fail "torvane-solve is not installed"
[ "$(printf 'board 1 1 picture\n1 2 3 4 5 6\n7 8 9 10 11 12\n13 14 15 16 17 18\n19 20 21 22 23 24\n' | "$solver")" = "" ] ||
  fail "the installed torvane-solve does not answer"

# The language the launcher takes from each locale.
while read -r expected assignments; do
  # shellcheck disable=SC2086
  got=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $assignments "$launcher" --language)
  [ "$got" = "$expected" ] || fail "$assignments gave the language '$got', not '$expected'"
done <<'TABLE'
de LANG=de_DE.UTF-8
fr LANG=fr_CA
fr LANG=fr_FR.UTF-8@euro
en LANG=C
en LANG=POSIX
en LANG=C.UTF-8
en LANG=en_GB.UTF-8
en LANG=pt_BR.UTF-8
en LANGUAGE= LC_ALL= LC_MESSAGES= LANG=
fr LANGUAGE=fr:de LANG=de_DE.UTF-8
de LANGUAGE=pt_BR:de LANG=fr_FR.UTF-8
en LANGUAGE=pt_BR LANG=de_DE.UTF-8
fr LC_ALL=fr_BE.UTF-8 LC_MESSAGES=de_DE.UTF-8 LANG=de_DE.UTF-8
de LC_MESSAGES=de_AT LANG=fr_FR
de LANGUAGE= LANG=de_CH.UTF-8
TABLE

# The tests below start in English unless they say otherwise.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

openbox >/dev/null 2>&1 &
CLEANUP_PIDS=$!
sleep 1

# Starts the launcher in the background with the given environment assignments and
# arguments (separated by "--"), waits for a window whose title matches and leaves its id
# in $win and the process in $pid.
start() {
  local pattern=$1
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  env "${env[@]}" "$launcher" "$@" >"$WORK/run.log" 2>&1 &
  pid=$!
  CLEANUP_PIDS="$CLEANUP_PIDS $pid"
  win=
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  fail "no window '$pattern' after starting the launcher with '$*': $(cat "$WORK/run.log")"
}

# Closes the game the way a player does (Alt+X), so that it saves its data file, and
# waits for it to end; a game that does not react is killed.
close() {
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win" || true
  sleep 0.3
  xdotool key --clearmodifiers alt+x
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

datahome="$WORK/data home"
folder="$datahome/torvane"

# First start: the data files are copied, every other file is a link to the installed one,
# and the game runs inside the folder.
start '^Torvane \[' "XDG_DATA_HOME=$datahome" --
[ "$(readlink "/proc/$pid/cwd")" = "$folder" ] || fail "the game does not run in $folder"
count=0
for file in "$template"/*; do
  [ -f "$file" ] || continue
  name=${file##*/}
  case $name in
    Kelvo.dat | Pictures.dat)
      [ -f "$folder/$name" ] && [ ! -L "$folder/$name" ] && cmp -s "$file" "$folder/$name" ||
        fail "$name was not copied into the game folder"
      ;;
    *) [ "$(readlink "$folder/$name")" = "$file" ] || fail "$name is not linked to the installed file" ;;
  esac
  count=$((count + 1))
done
[ "$count" -ge 20 ] || fail "the template holds only $count files"
close

# The player changes a setting, replaces a picture and links a sound of their own; a sound
# file gets lost. Earlier versions left copies: one as this version ships it, one as an
# earlier version did (its checksum is in the template's list), one the player has edited
# since; and a link into the game folder of an install that has gone.
"$tool" set "$folder/Kelvo.dat" SUCCESSTXT "Changed by the player"
rm "$folder/pic2.bmp"
cp "$template/pic3.bmp" "$folder/pic2.bmp"
printf 'my own sound' >"$WORK/own.wav"
ln -sfn "$WORK/own.wav" "$folder/won.dat"
rm "$folder/btnl.dat"
rm "$folder/torvane.rtf" "$folder/book.ico" "$folder/torvane-de.rtf" "$folder/btnr.dat"
cp "$template/torvane.rtf" "$folder/torvane.rtf"
printf 'the help of an earlier version' >"$folder/torvane-de.rtf"
chmod u+w "$template/.earlier-versions.sha256"
printf '%s  torvane-de.rtf\n' "$(sha256sum <"$folder/torvane-de.rtf" | cut -d' ' -f1)" >>"$template/.earlier-versions.sha256"
printf 'help the player wrote' >"$folder/torvane-fr.rtf.new"
mv -f "$folder/torvane-fr.rtf.new" "$folder/torvane-fr.rtf"
ln -s "$WORK/gone/share/torvane/game/btnr.dat" "$folder/btnr.dat"
cp "$template/book.ico" "$folder/book.ico"
printf 'x' >>"$folder/book.ico"

# Second start, on the picture games through a link to the launcher in another folder.
mkdir "$WORK/links"
ln -s "$launcher" "$WORK/links/tv"
# Other arguments reach the game in their order, the picture data file last of all.
launcher="$WORK/links/tv" start '^Torvane Pictures \[' "XDG_DATA_HOME=$datahome" -- --pictures -H
args=$(tr '\0' '|' <"/proc/$pid/cmdline")
[ "$args" = "$prefix/bin/torvane|-H|Pictures.dat|" ] || fail "the game was started as '$args'"
close
[ "$("$tool" get "$folder/Kelvo.dat" SUCCESSTXT)" = "Changed by the player" ] ||
  fail "the player's data file was overwritten"
cmp -s "$folder/pic2.bmp" "$template/pic3.bmp" || fail "the player's picture was overwritten"
[ "$(readlink "$folder/won.dat")" = "$WORK/own.wav" ] || fail "the player's own link was replaced"
[ "$(cat "$folder/torvane-fr.rtf")" = "help the player wrote" ] || fail "the player's help was replaced"
cmp -s "$folder/book.ico" "$template/book.ico" && fail "the player's edited icon was replaced"
[ ! -L "$folder/book.ico" ] || fail "the player's edited icon was replaced by a link"
for name in btnl.dat torvane.rtf torvane-de.rtf btnr.dat; do
  [ "$(readlink "$folder/$name")" = "$template/$name" ] || fail "$name was not linked to the installed file"
done

# A relative XDG_DATA_HOME does not count: the folder is made under HOME.
home="$WORK/home dir"
mkdir "$home"
start '^Torvane \[' "XDG_DATA_HOME=relative/data" "HOME=$home" --
cmp -s "$home/.local/share/torvane/Kelvo.dat" "$template/Kelvo.dat" ||
  fail "the game folder was not made under HOME"
kill "$pid"
wait "$pid" 2>/dev/null || true

# A first start in German: German data files, menus and titles; a later start under a
# French locale changes nothing in the folder, and a data file that went missing comes
# back in the folder's German.
german="$WORK/german home"
start '^Torvane \[Quadrate 4x6\]' "XDG_DATA_HOME=$german" "LANG=de_DE.UTF-8" --
for data in Kelvo.dat Pictures.dat; do
  cmp -s "$template/de/$data" "$german/torvane/$data" || fail "the German $data was not copied"
done
close
snapshot() { (cd "$german/torvane" && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)
start '^Torvane \[Quadrate 4x6\]' "XDG_DATA_HOME=$german" "LANG=fr_FR.UTF-8" "LANGUAGE=fr" --
kill "$pid"
wait "$pid" 2>/dev/null || true
[ "$(snapshot)" = "$before" ] || fail "a start under another locale changed the game folder"
rm "$german/torvane/Pictures.dat"
start '^Torvane \[Quadrate 4x6\]' "XDG_DATA_HOME=$german" "LANG=fr_FR.UTF-8" --
kill "$pid"
wait "$pid" 2>/dev/null || true
cmp -s "$template/de/Pictures.dat" "$german/torvane/Pictures.dat" ||
  fail "the missing Pictures.dat did not come back in German"

# A damaged Kelvo.dat in the German folder: the game names it in a message, and Start afresh
# keeps it and plays a fresh German copy from the template (the language is the folder's,
# read from the data file that is still whole, not the French locale's).
printf 'damaged' >"$german/torvane/Kelvo.dat"
env "XDG_DATA_HOME=$german" "LANG=fr_FR.UTF-8" "$launcher" >"$WORK/run.log" 2>&1 &
pid=$!
CLEANUP_PIDS="$CLEANUP_PIDS $pid"
box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
[ -n "$box" ] || fail "no message about the damaged data file: $(cat "$WORK/run.log")"
tr '\0' '\n' <"/proc/$pid/environ" | grep -qxF "TORVANE_TEMPLATE=$template" ||
  fail "the launcher does not tell the game where the installed game folder is"
tr '\0' '\n' <"/proc/$pid/environ" | grep -qxF "TORVANE_LANGUAGE=de" || fail "the fresh copy's language is not the folder's"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box" || true
sleep 0.3
xdotool key --clearmodifiers alt+n
win=
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name '^Torvane \[Quadrate 4x6\]' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || fail "no game after starting afresh: $(cat "$WORK/run.log")"
cmp -s "$template/de/Kelvo.dat" "$german/torvane/Kelvo.dat" || fail "the fresh copy is not the German one"
[ "$(cat "$german/torvane/"Kelvo.dat.damaged-*)" = damaged ] || fail "the damaged file was not kept"
close

# --version and --help answer and start nothing, not even a game folder.
for option in --version --help; do
  out=$(XDG_DATA_HOME="$WORK/untouched" "$launcher" "$option") || fail "$option gave a failing status"
  case $option in
    --version) [ "$out" = "torvane-launcher ${TORVANE_VERSION:?}" ] || fail "--version printed '$out'" ;;
    --help) [[ $out == "usage: torvane-launcher "* ]] || fail "--help printed '$out'" ;;
  esac
done
[ ! -e "$WORK/untouched" ] || fail "--version or --help made a game folder"

# Without the template: a message naming it, a failing status, and no game folder.
mv "$template" "$template.away"
set +e
XDG_DATA_HOME="$WORK/untouched" "$launcher" >"$WORK/out.log" 2>"$WORK/err.log"
status=$?
set -e
mv "$template.away" "$template"
[ "$status" -ne 0 ] || fail "a missing template gave status 0"
grep -qF "$template" "$WORK/err.log" || fail "the message does not name the template: $(cat "$WORK/err.log")"
[ ! -e "$WORK/untouched" ] || fail "a game folder was made without a template"

echo "install launcher: ok"
