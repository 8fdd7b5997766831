# The page's build, included by web/CMakeLists.txt when emscripten is there.
# Debian's emscripten runs its JavaScript tools with the machine's node, which finds
# Debian's node modules (acorn) only when it is Debian's own.
set(TORVANE_NODE_PATH /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH})
  set(TORVANE_NODE_PATH "$ENV{NODE_PATH}:${TORVANE_NODE_PATH}")
endif()

include(ExternalProject)
ExternalProject_Add(torvane_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${TORVANE_WASM_DIR}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${TORVANE_NODE_PATH}
    ${TORVANE_EMCMAKE} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${TORVANE_WASM_DIR} -G ${CMAKE_GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DTORVANE_CORE_ONLY=ON -DTORVANE_TESTS=OFF -DTORVANE_BENCH=OFF
    # Debian's hardening flags are for the native programs of the package.
    -DTORVANE_HARDENING=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${TORVANE_NODE_PATH}
    ${CMAKE_COMMAND} --build ${TORVANE_WASM_DIR} --target torvane_web
  INSTALL_COMMAND ""
  # The core's sources are the top project's own: its build decides what is stale.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TORVANE_WASM_DIR}/web/torvane.js ${TORVANE_WASM_DIR}/web/torvane.wasm
  USES_TERMINAL_BUILD ON)

file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.html ${CMAKE_CURRENT_SOURCE_DIR}/*.css ${CMAKE_CURRENT_SOURCE_DIR}/js/*.js)
list(FILTER page_sources EXCLUDE REGEX "/tests/")
file(GLOB text_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/texts/*.txt
  ${PROJECT_SOURCE_DIR}/data/*.txt ${PROJECT_SOURCE_DIR}/data/*.rtf ${PROJECT_SOURCE_DIR}/i18n/*.ts)

set(assets_stamp ${CMAKE_CURRENT_BINARY_DIR}/assets.stamp)
add_custom_command(OUTPUT ${assets_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:webassets> ${PROJECT_SOURCE_DIR} ${TORVANE_GAME_DIR} ${TORVANE_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${assets_stamp}
  DEPENDS webassets game ${text_sources}
  COMMENT "Painting the page's sprite sheets, pictures, texts and help pages")

# The sound effects as the files Web Audio decodes.
set(sounds btnl btnr btnovr won)
set(sound_outputs)
foreach(sound IN LISTS sounds)
  list(APPEND sound_outputs ${TORVANE_WEB_DIR}/assets/${sound}.wav)
  add_custom_command(OUTPUT ${TORVANE_WEB_DIR}/assets/${sound}.wav
    COMMAND ${CMAKE_COMMAND} -E copy ${TORVANE_GAME_DIR}/${sound}.dat ${TORVANE_WEB_DIR}/assets/${sound}.wav
    DEPENDS game ${assets_stamp})
endforeach()

set(page_stamp ${CMAKE_CURRENT_BINARY_DIR}/page.stamp)
add_custom_command(OUTPUT ${page_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/js ${TORVANE_WEB_DIR}/js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/index.html ${CMAKE_CURRENT_SOURCE_DIR}/style.css
          ${CMAKE_CURRENT_SOURCE_DIR}/help.css ${TORVANE_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${page_stamp}
  DEPENDS ${page_sources}
  COMMENT "Copying the page")

add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TORVANE_WASM_DIR}/web/torvane.js
          ${TORVANE_WASM_DIR}/web/torvane.wasm ${TORVANE_WEB_DIR}/js
  DEPENDS ${assets_stamp} ${sound_outputs} ${page_stamp}
  COMMENT "Assembling the page in ${TORVANE_WEB_DIR}")
add_dependencies(web_page torvane_wasm)
set_property(GLOBAL PROPERTY TORVANE_WEB_BUILT ON)


# A distribution or a player serves the installed page from share/torvane/web.
include(GNUInstallDirs)
install(DIRECTORY ${TORVANE_WEB_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvane/web
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.js" PATTERN "*.wasm" PATTERN "*.json"
  PATTERN "*.png" PATTERN "*.wav")
