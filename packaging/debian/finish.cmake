# Run by cpack on the installed tree of the Debian package before it is packed
# (CPACK_PRE_BUILD_SCRIPTS): what debhelper does to a package built the Debian way.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT IS_DIRECTORY "${usr}/bin" OR NOT IS_DIRECTORY "${doc}")
  message(FATAL_ERROR "no installed tree of the package under ${usr}")
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Compressed as Debian wants it: at the highest level, without name and time stamp.
function(compress file)
  run(gzip -9nf "${file}")
endfunction()

# A game's programs live in /usr/games. The launcher finds the game folder relative to its
# own folder, which stays one level below /usr, and the menu entries name it by its name
# alone (/usr/games is on the PATH of every Debian session).
file(GLOB programs "${usr}/bin/*")
file(MAKE_DIRECTORY "${usr}/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  set(moved "${usr}/games/${name}")
  file(RENAME "${program}" "${moved}")
  # cpack stripped the symbols; the compiler's notes go as well.
  file(READ "${moved}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    run("${CPACK_TORVANE_STRIP}" --remove-section=.comment --remove-section=.note "${moved}")
  endif()
endforeach()
file(REMOVE_RECURSE "${usr}/bin")

# Manual pages are compressed; one that only sources another becomes a link to it.
file(GLOB pages "${usr}/share/man/man*/*")
foreach(page IN LISTS pages)
  file(STRINGS "${page}" lines LIMIT_COUNT 2)
  if(lines MATCHES "^\\.so (man[^/]+)/([^/;]+)$")
    get_filename_component(section "${page}" DIRECTORY)
    get_filename_component(section "${section}" NAME)
    set(target "${CMAKE_MATCH_2}.gz")
    if(NOT CMAKE_MATCH_1 STREQUAL section)
      set(target "../${CMAKE_MATCH_1}/${target}")
    endif()
    file(REMOVE "${page}")
    file(CREATE_LINK "${target}" "${page}.gz" SYMBOLIC)
  else()
    compress("${page}")
  endif()
endforeach()

# The copyright file carries the licence; the Debian changelog is the package's history.
file(REMOVE "${doc}/LICENSE")
file(COPY "${CPACK_TORVANE_DEBIAN_DIR}/copyright" "${CPACK_TORVANE_DEBIAN_DIR}/changelog.Debian"
  DESTINATION "${doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress("${doc}/changelog.Debian")

# Tags that do not apply to a package made outside Debian, each with the reason.
file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
file(COPY_FILE "${CPACK_TORVANE_DEBIAN_SOURCE}/lintian-overrides" "${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
