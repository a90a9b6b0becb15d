# The browser build: the game as WebAssembly for the page in web/, built by
# scripts/build-web.sh with Debian's Emscripten. Nothing is downloaded: no
# Emscripten ports.
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/services/platform/web/*.cpp)
target_sources(ruxa PRIVATE ${web_sources})
target_compile_definitions(ruxa PRIVATE RUXA_WEB=1)

# A clean copy of the data tree (no saved games of the builder), which the
# page preloads as the game folder's ruxa/.
set(RUXA_WEB_DATA "" CACHE PATH "the data tree to preload as /game/ruxa")
if(NOT RUXA_WEB_DATA)
  message(FATAL_ERROR "RUXA_WEB_DATA must name the data tree to preload (scripts/build-web.sh sets it)")
endif()
set(web_js ${CMAKE_SOURCE_DIR}/services/platform/web/browser_files.js)
target_link_options(ruxa PRIVATE
  -fexceptions
  # The game waits in loops; Asyncify lets it give the page back to the browser there.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${web_js}"
  "SHELL:--preload-file ${RUXA_WEB_DATA}@/game/ruxa")
set_property(TARGET ruxa APPEND PROPERTY LINK_DEPENDS ${web_js})
