#!/usr/bin/env bash
# The Debian package: cpack builds it, its control file names the runtime packages, it
# holds the game, the launcher, the template and both menu entries, and the entries and
# manual pages are well formed. The entries of an install to a private prefix (whose name
# holds a space) must be valid too and name the launcher by its quoted absolute path.
source "$(dirname "$0")/common.sh"

CPACK=${CPACK:-cpack}
command -v dpkg-deb >/dev/null || skip "dpkg-deb is not installed"
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is not installed (desktop-file-utils)"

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

"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/torvane_*.deb)
if [ ! -f "${debs[0]}" ] || [ ${#debs[@]} -ne 1 ]; then
  fail "cpack did not make one torvane_*.deb: $(ls "$WORK/out")"
fi
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = torvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
[ "$(dpkg-deb -f "$deb" Version)" = "${TORVANE_VERSION:?}" ] || fail "version is not $TORVANE_VERSION"

# Each runtime package as its own alternative in Depends (versions allowed).
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 \
  timgm6mb-soundfont fonts-dejavu-core; do
  printf '%s\n' "$depends" | tr ',|' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" ||
    fail "Depends does not list $package: $depends"
done

dpkg-deb -x "$deb" "$WORK/root"
for file in usr/bin/torvane usr/bin/torvane-data usr/bin/torvane-launcher; do
  [ -x "$WORK/root/$file" ] || fail "$file is not in the package as a program"
done
for file in "$GAME_DIR"/*.dat "$GAME_DIR"/*.bmp "$GAME_DIR"/torvane.rtf "$GAME_DIR"/*.ico; do
  cmp -s "$file" "$WORK/root/usr/share/torvane/game/${file##*/}" ||
    fail "${file##*/} is not in the package's game folder"
done
for size in 16 32 48 64 128 256; do
  [ -f "$WORK/root/usr/share/icons/hicolor/${size}x${size}/apps/torvane.png" ] || fail "no ${size}px icon"
done

# The menu entries under /usr name the launcher and the icon plainly.
apps="$WORK/root/usr/share/applications"
validate_entries "$apps/torvane.desktop" "$apps/torvane-pictures.desktop"
grep -qx 'Exec=torvane-launcher' "$apps/torvane.desktop" || fail "the Torvane entry's Exec"
grep -qx 'Exec=torvane-launcher --pictures' "$apps/torvane-pictures.desktop" || fail "the picture entry's Exec"
grep -qx 'Icon=torvane' "$apps/torvane.desktop" || fail "the Torvane entry's Icon"

for page in man6/torvane-launcher.6 man6/torvane.6 man1/torvane-data.1; do
  [ -f "$WORK/root/usr/share/man/$page" ] || fail "no manual page $page"
done
for page in man6/torvane-launcher.6 man1/torvane-data.1; do
  warnings=$(man_warnings "$WORK/root/usr/share/man/$page")
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# A private prefix: absolute paths, the launcher's quoted since it holds a space.
prefix="$WORK/pre fix"
install_to "$prefix"
apps="$prefix/share/applications"
validate_entries "$apps/torvane.desktop" "$apps/torvane-pictures.desktop"
grep -qxF "Exec=\"$prefix/bin/torvane-launcher\" --pictures" "$apps/torvane-pictures.desktop" ||
  fail "the picture entry's Exec for a private prefix: $(grep ^Exec "$apps/torvane-pictures.desktop")"
grep -qxF "Icon=$prefix/share/icons/hicolor/256x256/apps/torvane.png" "$apps/torvane.desktop" ||
  fail "the Torvane entry's Icon for a private prefix"

echo "install package: ok"
