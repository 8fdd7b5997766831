# Shared helpers for the build: game folder assembly and test registration.

# The desktop's names of the game: its menu entries (and the windows that belong to them)
# and its software centre entry.
set(TORVANE_APP_ID org.example.torvane)
set(TORVANE_PICTURES_APP_ID org.example.torvane.pictures)

# Every producer of game folder files makes its own ALL target and registers it here;
# the umbrella target "game" depends on all of them.
function(torvane_game_target target)
  set_property(GLOBAL APPEND PROPERTY TORVANE_GAME_TARGETS ${target})
endfunction()

function(torvane_finish_game_folder)
  get_property(targets GLOBAL PROPERTY TORVANE_GAME_TARGETS)
  add_custom_target(game ALL)
  if(targets)
    add_dependencies(game ${targets})
  endif()
endfunction()

# Tests that run a window on a private X display of their own: each holds two of ctest's
# slots, so that a full machine never starves its window manager (a starved one frames
# windows late or not at all within any wait a test can afford). Under the sanitizers,
# where everything runs several times slower, such a test runs alone.
if(TORVANE_SANITIZE)
  set(TORVANE_WINDOW_TEST_PROPERTIES RUN_SERIAL TRUE)
else()
  set(TORVANE_WINDOW_TEST_PROPERTIES PROCESSORS 2)
endif()

# torvane_add_test(NAME name SOURCES ... LIBS ... [ENV ...] [TIMEOUT s] [LABELS ...] [XCB] [PLAIN])
# A QtTest (or any) executable registered with CTest; PLAIN ones are GoogleTest programs
# that need no Qt (the core's, built also with TORVANE_CORE_ONLY). Widget tests run offscreen, where
# windows have no frame. With XCB the test runs on a private X display with the openbox
# window manager (tests/common/xcb-run) and QT_QPA_PLATFORM=xcb: for anything about where
# a window stands or how big its frame is. Such a test is skipped when Xvfb or openbox
# is missing.
function(torvane_add_test)
  cmake_parse_arguments(T "XCB;PLAIN" "NAME;TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(NOT TORVANE_STRICT)
    # Work in progress in a shared tree: skip a test whose sources are not all there yet.
    foreach(src ${T_SOURCES})
      if(NOT IS_ABSOLUTE ${src} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
        message(WARNING "skipping test ${T_NAME}: ${src} is missing")
        return()
      endif()
    endforeach()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_PLAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    TORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TORVANE_GAME_DIR="${TORVANE_GAME_DIR}"
    TORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_XCB)
    add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/common/xcb-run $<TARGET_FILE:${T_NAME}>)
    set(platform QT_QPA_PLATFORM=xcb)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(platform QT_QPA_PLATFORM=offscreen)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(env ${platform} SDL_AUDIODRIVER=dummy
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      "ASAN_OPTIONS=detect_leaks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${env};${T_ENV}")
  if(T_XCB)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77 ${TORVANE_WINDOW_TEST_PROPERTIES})
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
