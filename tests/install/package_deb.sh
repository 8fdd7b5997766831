#!/usr/bin/env bash
# The Debian package: cpack builds it, lintian (default profile) finds no error and no
# warning in it, its control file names the runtime packages, it holds the game in the
# games folder, the launcher, the template and both menu entries, compressed manual pages,
# the copyright file with the licence of LICENSE and the changelog of its version, and
# its programs are hardened. The software centre entry is valid, names the menu entry and
# screenshots that the package holds. The entries of an install to a private prefix (whose
# name holds a space) must be valid too and name the launcher by its quoted absolute path.
source "$(dirname "$0")/common.sh"

CPACK=${CPACK:-cpack}
command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed (desktop-file-utils)"
command -v lintian >/dev/null || skip "lintian is not installed"
command -v appstreamcli >/dev/null || skip "appstreamcli is not installed (appstream)"
APP_ID=${APP_ID:?}
PICTURES_APP_ID=${PICTURES_APP_ID:?}

# desktop-file-validate passes entries with hints such as a missing main category (the
# entry then lands in a catch-all menu): any remark at all counts as a failure.
validate_entries() {
  local remarks
  remarks=$(desktop-file-validate "$@" 2>&1) || fail "desktop-file-validate rejects $*: $remarks"
  [ -z "$remarks" ] || fail "desktop-file-validate remarks: $remarks"
}

# Prints the warnings man finds in a page; empty when it is clean.
man_warnings() {
  # shellcheck disable=SC2069  # the warnings only, not the page
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null
}

# The metainfo file must validate without an error, a warning or even an info note (a
# missing content rating is only one); pedantic notes may stay.
validate_metainfo() {
  local report
  report=$(appstreamcli validate --no-net "$1" 2>&1) || fail "appstreamcli rejects $1: $report"
  ! grep -q '^[EWI]:' <<<"$report" || fail "appstreamcli: $report"
}

"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/torvane_*.deb)
if [ ! -f "${debs[0]}" ] || [ ${#debs[@]} -ne 1 ]; then
  fail "cpack did not make one torvane_*.deb: $(ls "$WORK/out")"
fi
deb=${debs[0]}

# lintian's own output is the message; the info tags are read for the hardening below.
lintian_report=$(lintian -I --fail-on error,warning "$deb" 2>&1) || fail "lintian: $lintian_report"

[ "$(dpkg-deb -f "$deb" Package)" = torvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
[ "$(dpkg-deb -f "$deb" Priority)" = optional ] || fail "priority"
version=$(dpkg-deb -f "$deb" Version)
[[ $version == "${TORVANE_VERSION:?}-"* ]] || fail "version $version is not $TORVANE_VERSION with a Debian revision"

# Each runtime package as its own alternative in Depends (versions allowed).
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 \
  timgm6mb-soundfont fonts-dejavu-core qt6-translations-l10n; do
  printf '%s\n' "$depends" | tr ',|' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" ||
    fail "Depends does not list $package: $depends"
done

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/torvane usr/games/torvane-data usr/games/torvane-solve usr/games/torvane-launcher; do
  [ -x "$root/$file" ] || fail "$file is not in the package as a program"
done
[ ! -e "$root/usr/bin" ] || fail "the package has programs outside the games folder: $(ls "$root/usr/bin")"
for file in "$GAME_DIR"/*.dat "$GAME_DIR"/*.bmp "$GAME_DIR"/torvane.rtf "$GAME_DIR"/*.ico; do
  cmp -s "$file" "$root/usr/share/torvane/game/${file##*/}" ||
    fail "${file##*/} is not in the package's game folder"
done
for size in 16 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/torvane.png" ] || fail "no ${size}px icon"
done
svg="$root/usr/share/icons/hicolor/scalable/apps/torvane.svg"
[[ $(file -b "$svg") == *"SVG"* ]] || fail "no scalable icon: $(file -b "$svg")"
# One copy of each icon: the game folder holds none of the theme's pictures, and nothing
# that only a web site reads is in the package.
found=$(find "$root/usr/share/torvane" -name '*.png')
[ -z "$found" ] || fail "the package holds PNGs outside the icon theme: $found"

# Stripped, and hardened where the build took the hardening flags (the sanitizer build does
# not): position independent, relocations read-only and bound at start, the stack protector in.
[ "${HARDENED:-OFF}" = ON ] || echo "NOTE: this build is not hardened; the hardening is not checked"
for program in torvane torvane-data torvane-solve; do
  file="$root/usr/games/$program"
  ! grep -qE ' \.(debug_[a-z]+|symtab) ' <<<"$(readelf -SW "$file")" || fail "$program is not stripped"
  [ "${HARDENED:-OFF}" = ON ] || continue
  ! grep -E "hardening-no-(pie|relro|bindnow) .*usr/games/$program\]" <<<"$lintian_report" ||
    fail "$program is not hardened"
  grep -q ' __stack_chk_fail' <<<"$(readelf -W --dyn-syms "$file")" || fail "$program is built without the stack protector"
done

# The copyright file: machine readable, with the holder and the text of LICENSE.
doc="$root/usr/share/doc/torvane"
copyright="$doc/copyright"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine readable"
holder=$(sed -n 's/^Copyright (c) //p' "$SOURCE_DIR/LICENSE")
grep -qxF "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
# The second "License: Expat" opens the paragraph with the text.
awk '/^License: Expat$/ { n++ } n == 2' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$WORK/licence"
sed -n '/^Permission is hereby granted/,$p' "$SOURCE_DIR/LICENSE" | cmp -s - "$WORK/licence" ||
  fail "the copyright file's licence text differs from LICENSE: $(cat "$WORK/licence")"
# The newest changelog entry is the package's version.
zcat "$doc/changelog.Debian.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not version $version"

# The menu entries under /usr name the launcher and the icon plainly.
apps="$root/usr/share/applications"
validate_entries "$apps/$APP_ID.desktop" "$apps/$PICTURES_APP_ID.desktop"
grep -qx 'Exec=torvane-launcher' "$apps/$APP_ID.desktop" || fail "the Torvane entry's Exec"
grep -qx 'Exec=torvane-launcher --pictures' "$apps/$PICTURES_APP_ID.desktop" || fail "the picture entry's Exec"
grep -qx 'Icon=torvane' "$apps/$APP_ID.desktop" || fail "the Torvane entry's Icon"
for entry in "$APP_ID" "$PICTURES_APP_ID"; do
  grep -qE '^Keywords=([^;]+;)+$' "$apps/$entry.desktop" || fail "the $entry entry has no keywords"
  # Found by either spelling.
  for word in colour color; do
    grep -E '^Keywords=' "$apps/$entry.desktop" | tr '=;' '\n\n' | grep -qx "$word" ||
      fail "the $entry entry's keywords lack \"$word\""
  done
  # The menu reads in the game's languages too.
  for key in Name GenericName Comment Keywords; do
    for language in de fr; do
      grep -q "^$key\[$language\]=." "$apps/$entry.desktop" || fail "the $entry entry has no $key[$language]"
    done
  done
done

# Compressed manual pages; "torvane" links to the launcher's page.
man="$root/usr/share/man"
[ "$(readlink "$man/man6/torvane.6.gz")" = torvane-launcher.6.gz ] || fail "man6/torvane.6.gz is no link to the launcher's page"
for page in man6/torvane-launcher.6.gz man1/torvane-data.1.gz man1/torvane-solve.1.gz; do
  gzip -t "$man/$page" 2>/dev/null || fail "no compressed manual page $page"
  warnings=$(man_warnings "$man/$page")
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The software centre entry: valid, for the desktop entry of its id, with every screenshot
# on the game's site and rendered by the build, at a size a software centre shows.
metainfo="$root/usr/share/metainfo/$APP_ID.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo file $APP_ID.metainfo.xml"
validate_metainfo "$metainfo"
appstreamcli validate-tree --no-net "$root" >"$WORK/tree.log" 2>&1 || fail "appstreamcli validate-tree: $(cat "$WORK/tree.log")"
# What a software centre lists a game by, the release with the date it came out.
for element in "<id>$APP_ID</id>" "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
  '<component type="desktop-application">' '<category>Game</category>' '<category>LogicGame</category>' \
  '<keyword>puzzle</keyword>' '<content_rating type="oars-1.1"' '<metadata_license>MIT</metadata_license>' \
  '<project_license>MIT</project_license>' "<release version=\"$TORVANE_VERSION\" date=\"2026-12-18\">"; do
  grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done
[ "$(grep -c '^ *<p>$' "$metainfo")" -ge 2 ] || fail "the metainfo's description has fewer than two paragraphs"
site=$("$root/usr/games/torvane-data" get "$root/usr/share/torvane/game/Kelvo.dat" HOMEPAGE)
mapfile -t shots < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ ${#shots[@]} -ge 2 ] || fail "the metainfo lists ${#shots[@]} screenshots"
for url in "${shots[@]}"; do
  [[ $url == "${site}screenshots/"*.png ]] || fail "screenshot $url is not on the game's site $site"
  shot="$BUILD_DIR/screenshots/${url##*/}"
  size=$(file -b "$shot" 2>/dev/null | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
  read -r width height <<<"$size"
  if [ "${width:-0}" -lt 600 ] || [ "${height:-0}" -lt 450 ]; then
    fail "screenshot ${url##*/} is no PNG of at least 600 x 450: $size"
  fi
done

# A private prefix: absolute paths, the launcher's quoted since it holds a space.
prefix="$WORK/pre fix"
install_to "$prefix"
apps="$prefix/share/applications"
validate_entries "$apps/$APP_ID.desktop" "$apps/$PICTURES_APP_ID.desktop"
grep -qxF "Exec=\"$prefix/bin/torvane-launcher\" --pictures" "$apps/$PICTURES_APP_ID.desktop" ||
  fail "the picture entry's Exec for a private prefix: $(grep ^Exec "$apps/$PICTURES_APP_ID.desktop")"
grep -qxF "Icon=$prefix/share/icons/hicolor/256x256/apps/torvane.png" "$apps/$APP_ID.desktop" ||
  fail "the Torvane entry's Icon for a private prefix"
validate_metainfo "$prefix/share/metainfo/$APP_ID.metainfo.xml"

echo "install package: ok"
