# Runs while installing (cmake --install, cpack): writes the two desktop entries for the
# prefix being installed to. Under /usr and /usr/local the launcher is on the PATH and the
# icon in the default theme folders, so the entries name them plainly; anywhere else they
# carry absolute paths, so that an entry works from a private prefix as well.
#
# Set by the caller: TORVANE_DESKTOP_SOURCES and TORVANE_DESKTOP_IDS (the installed name of
# each, without ".desktop"), TORVANE_DESKTOP_WORK, TORVANE_BINDIR, TORVANE_DATADIR.

set(prefix "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${prefix}")
  get_filename_component(prefix "${prefix}" ABSOLUTE)
endif()
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")

function(torvane_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  elseif(prefix STREQUAL "/")
    set(${out} "/${dir}" PARENT_SCOPE)
  else()
    set(${out} "${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A value of type string: a backslash is written as two.
function(torvane_desktop_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The program of an Exec line: quoted when it holds anything but plain path characters,
# with the quoting rule's escapes applied before the string rule's.
function(torvane_desktop_program out path)
  if(NOT path MATCHES "^[A-Za-z0-9/._+-]+$")
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "\"" "\\\"" path "${path}")
    string(REPLACE "`" "\\`" path "${path}")
    string(REPLACE "$" "\\$" path "${path}")
    set(path "\"${path}\"")
  endif()
  string(REPLACE "%" "%%" path "${path}")
  torvane_desktop_string(path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

torvane_under_prefix(bindir "${TORVANE_BINDIR}")
torvane_under_prefix(datadir "${TORVANE_DATADIR}")
set(launcher "${bindir}/torvane-launcher")
set(icon "${datadir}/icons/hicolor/256x256/apps/torvane.png")
if(launcher MATCHES "[\n\r\t]" OR icon MATCHES "[\n\r\t]")
  message(FATAL_ERROR "a desktop entry cannot name a path with a line break or a tab: ${launcher}")
endif()

if(launcher MATCHES "^/usr(/local)?/bin/torvane-launcher$" AND icon MATCHES "^/usr(/local)?/share/icons/")
  set(DESKTOP_EXEC torvane-launcher)
  set(DESKTOP_TRYEXEC torvane-launcher)
  set(DESKTOP_ICON torvane)
else()
  torvane_desktop_program(DESKTOP_EXEC "${launcher}")
  torvane_desktop_string(DESKTOP_TRYEXEC "${launcher}")
  torvane_desktop_string(DESKTOP_ICON "${icon}")
endif()

# One work folder per destination, so that installs to different prefixes do not meet; it
# goes again afterwards, so that a "sudo cmake --install" leaves no folder of root's behind.
string(MD5 key "$ENV{DESTDIR}|${prefix}")
set(work "${TORVANE_DESKTOP_WORK}-${key}")
set(entries)
foreach(source id IN ZIP_LISTS TORVANE_DESKTOP_SOURCES TORVANE_DESKTOP_IDS)
  configure_file("${source}" "${work}/${id}.desktop" @ONLY)
  list(APPEND entries "${work}/${id}.desktop")
endforeach()
file(INSTALL ${entries} DESTINATION "${datadir}/applications"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE_RECURSE "${work}")
