# Installation and the Debian package.
#
# Under the prefix: the game and the data file tool, the launcher, the game folder template
# (share/torvane/game), two desktop entries, the icons, the manual pages, the software
# centre entry and its screenshots. The launcher finds the template and the game relative
# to its own folder, so every prefix works.
include(GNUInstallDirs)

set(TORVANE_TEMPLATE_DIR ${CMAKE_INSTALL_DATADIR}/torvane/game)

if(TARGET torvane)
  install(TARGETS torvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET torvane-data)
  install(TARGETS torvane-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET torvane-solve)
  install(TARGETS torvane-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The launcher: the template and the game, relative to the launcher's folder when both
# folders are relative to the prefix, otherwise as absolute paths.
if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(LAUNCHER_TEMPLATE ${CMAKE_INSTALL_FULL_DATADIR}/torvane/game)
  set(LAUNCHER_GAME ${CMAKE_INSTALL_FULL_BINDIR}/torvane)
else()
  file(RELATIVE_PATH LAUNCHER_TEMPLATE /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TORVANE_TEMPLATE_DIR})
  set(LAUNCHER_GAME torvane)
endif()
foreach(path LAUNCHER_TEMPLATE LAUNCHER_GAME)
  # The values land in a shell script inside single quotes.
  if(${path} MATCHES "['\n]")
    message(FATAL_ERROR "install folder '${${path}}' cannot hold a quote or a line break")
  endif()
  set(${path} "'${${path}}'")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/torvane-launcher.in
  ${PROJECT_BINARY_DIR}/packaging/torvane-launcher @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/torvane-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

# The game folder template: what the build assembled, without anything a run left behind
# (the lock files "Kelvo.dat.lock", a killed save's hidden ".Kelvo.dat.torvane-XXXXXX").
install(CODE "
  foreach(required Kelvo.dat Pictures.dat)
    if(NOT EXISTS \"${TORVANE_GAME_DIR}/\${required}\")
      message(FATAL_ERROR \"${TORVANE_GAME_DIR}/\${required} is missing: build the project before installing it\")
    endif()
  endforeach()")
install(DIRECTORY ${TORVANE_GAME_DIR}/ DESTINATION ${TORVANE_TEMPLATE_DIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES_MATCHING
  PATTERN "*.dat" PATTERN "*.ogg" PATTERN "*.bmp" PATTERN "*.rtf" PATTERN "*.ico")
# The checksums of the files earlier versions copied into the players' folders, by which the
# launcher tells such a copy from a file the player changed.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/earlier-versions.sha256 DESTINATION ${TORVANE_TEMPLATE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ RENAME .earlier-versions.sha256)

# Icons for the desktop, painted beside the game folder: one copy of each, in the icon theme.
get_property(icon_dir GLOBAL PROPERTY TORVANE_ICON_DIR)
foreach(size 16 32 48 64 128 256)
  install(FILES ${icon_dir}/torvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME torvane.png)
endforeach()
install(FILES ${icon_dir}/torvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The desktop entries name the launcher and the icon; where they live is only known when
# installing (cmake --install --prefix), so they are written then.
install(CODE "
  set(TORVANE_DESKTOP_SOURCES \"${PROJECT_SOURCE_DIR}/packaging/torvane.desktop.in;${PROJECT_SOURCE_DIR}/packaging/torvane-pictures.desktop.in\")
  set(TORVANE_DESKTOP_IDS \"${TORVANE_APP_ID};${TORVANE_PICTURES_APP_ID}\")
  set(TORVANE_DESKTOP_WORK \"${PROJECT_BINARY_DIR}/packaging/desktop-entries\")
  set(TORVANE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TORVANE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/packaging/desktop-entries.cmake\")")

# Manual pages; "torvane" shares the launcher's page.
foreach(page torvane-launcher.6 torvane-data.1 torvane-solve.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.in ${PROJECT_BINARY_DIR}/packaging/${page} @ONLY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/torvane-launcher.6 ${PROJECT_SOURCE_DIR}/packaging/torvane.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/packaging/torvane-data.1 ${PROJECT_BINARY_DIR}/packaging/torvane-solve.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvane)

# The software centre entry (AppStream). Its screenshots are rendered by the build
# (screenshots/ of the build folder) and not installed: the entry names them on the game's
# site, the address of its home page, since software centres fetch pictures from the web only.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/kelvo.txt)
file(STRINGS ${PROJECT_SOURCE_DIR}/data/kelvo.txt TORVANE_HOMEPAGE REGEX "^HOMEPAGE=" LIMIT_COUNT 1)
string(REGEX REPLACE "^HOMEPAGE=" "" TORVANE_HOMEPAGE "${TORVANE_HOMEPAGE}")
if(NOT TORVANE_HOMEPAGE MATCHES "^https://[^ ]+/$")
  message(FATAL_ERROR "data/kelvo.txt: HOMEPAGE must be an https address ending in /, not '${TORVANE_HOMEPAGE}'")
endif()
set(TORVANE_SCREENSHOT_URL ${TORVANE_HOMEPAGE}screenshots/)
configure_file(${PROJECT_SOURCE_DIR}/packaging/torvane.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${TORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TORVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: cpack -G DEB in the build folder makes
# torvane_<version>-<revision>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Torvane")
set(CPACK_PACKAGE_CONTACT "Torvane maintainers <maintainers@torvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rotor puzzle game with coloured tiles and pictures")
set(CPACK_PACKAGE_DESCRIPTION [[
Torvane is a single-player puzzle game. A board of coloured tiles is
wired into rotors, rings of tiles that turn one place at a click. A new
game shuffles the board; turn the rings until every row holds its own
colour again. Eight kinds of board differ in their wiring, a builder
lets you design your own puzzles, and picture games cut a picture into
pieces that must all go back to their own place.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TORVANE_HOMEPAGE})

# The Debian revision is the one of the newest entry in the package's changelog, whose
# upstream version must be the project's.
set(debian_source ${PROJECT_SOURCE_DIR}/packaging/debian)
file(STRINGS ${debian_source}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^torvane \\(([^ )]+)-([^- )]+)\\) " OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog: the newest entry is not of version ${PROJECT_VERSION}-<revision>: ${newest}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

# The machine-readable copyright file: holder and licence text are those of LICENSE.
# Both are read here: an edit of either configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${debian_source}/changelog)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n.*\n(Permission is hereby granted[^;]*)$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(TORVANE_COPYRIGHT ${CMAKE_MATCH_1})
# A DEP-5 text field: every line indented by one blank, an empty line written as ".".
string(STRIP "${CMAKE_MATCH_2}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TORVANE_LICENSE_TEXT " ${licence}")
configure_file(${debian_source}/copyright.in ${PROJECT_BINARY_DIR}/packaging/debian/copyright @ONLY)
configure_file(${debian_source}/changelog ${PROJECT_BINARY_DIR}/packaging/debian/changelog.Debian COPYONLY)

# What debhelper would do to the installed tree before it is packed: the Debian layout of
# a game, compressed manual pages and changelog, the copyright file, the lintian overrides.
set(CPACK_PRE_BUILD_SCRIPTS ${debian_source}/finish.cmake)
set(CPACK_TORVANE_DEBIAN_DIR ${PROJECT_BINARY_DIR}/packaging/debian)
set(CPACK_TORVANE_DEBIAN_SOURCE ${debian_source})
set(CPACK_TORVANE_STRIP ${CMAKE_STRIP})

# What the program needs at run time without linking it: SDL2 and libvorbisfile, which the
# game opens once it makes a sound or plays its songs, FluidSynth and SDL2_mixer, opened only
# for a player's own MIDI music or an effect in a format the game does not decode, a General
# MIDI soundfont for such music (the game looks for TimGM6mb first, FluidR3 also works) and
# the fonts its layout is measured with, and Qt's own translations (shortcut key names,
# dialog buttons). Qt's xcb platform and ico plugins come with libqt6gui6.
set(torvane_runtime
  "libsdl2-2.0-0, libvorbisfile3, libsdl2-mixer-2.0-0, libfluidsynth3, timgm6mb-soundfont | fluid-soundfont-gm, fonts-dejavu-core, qt6-translations-l10n")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The libraries the binaries link, with their versions, are worked out from the binaries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${torvane_runtime}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), ${torvane_runtime}")
endif()
include(CPack)
