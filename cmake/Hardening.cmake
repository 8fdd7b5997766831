# The hardening a Debian package is expected to have, with the flags dpkg-buildflags gives
# for it (stack protector, fortified functions, read-only relocations bound at start-up;
# the compiler makes position independent programs by default), for every program of the
# build so that the packaged ones are built the way they are tested. Optimisation and debug
# information stay with the build type. The sanitizer and fuzzing builds instrument the code
# themselves and do without.
option(TORVANE_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
# Whether they are in; the package test checks the programs for them then.
set(TORVANE_HARDENED OFF)
if(NOT TORVANE_HARDENING OR TORVANE_SANITIZE OR TORVANE_FUZZ)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without the hardening flags")
  return()
endif()

function(torvane_buildflags out kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

torvane_buildflags(cppflags CPPFLAGS)
torvane_buildflags(cflags CFLAGS)
torvane_buildflags(cxxflags CXXFLAGS)
torvane_buildflags(ldflags LDFLAGS)
# Fortified functions need the optimiser; without it glibc warns on every file.
list(TRANSFORM cppflags REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:C>:${cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})
set(TORVANE_HARDENED ON)
message(STATUS "Building with the hardening flags of dpkg-buildflags")
