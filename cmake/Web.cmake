# The browser build with Debian's emscripten. Its libraries are not in the toolchain's sysroot (the
# ports there download at build time): ./web builds SDL2, SQLite and stb from Debian's packages into
# CINEMA_WEB_DEPS (scripts/web/dependencies.sh), and the targets below stand for the desktop's packages
# under the same names, so the rest of the build reads alike for both.
set(CINEMA_WEB_DEPS "" CACHE PATH "The browser libraries that ./web built (its prefix folder)")
if(NOT EXISTS "${CINEMA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "CINEMA_WEB_DEPS ('${CINEMA_WEB_DEPS}') holds no browser libraries: build with ./web")
endif()
set(CINEMA_WEB_INCLUDE "${CINEMA_WEB_DEPS}/include")

function(cinema_web_library target kind)
  add_library(${target} ${kind} IMPORTED)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LOCATION" "INCLUDE")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}")
  if(arg_LOCATION)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${CINEMA_WEB_DEPS}/lib/${arg_LOCATION}")
  endif()
endfunction()

cinema_web_library(SDL2::SDL2 STATIC LOCATION libSDL2.a INCLUDE "${CINEMA_WEB_INCLUDE}/SDL2")
cinema_web_library(SQLite::SQLite3 STATIC LOCATION libsqlite3.a INCLUDE "${CINEMA_WEB_INCLUDE}")
cinema_web_library(PkgConfig::STB STATIC LOCATION libstb.a INCLUDE "${CINEMA_WEB_INCLUDE}/stb")
cinema_web_library(glm::glm INTERFACE INCLUDE "${CINEMA_WEB_INCLUDE}")
cinema_web_library(nlohmann_json::nlohmann_json INTERFACE INCLUDE "${CINEMA_WEB_INCLUDE}")
# The page has no command line to read (app/web/WebMain.cpp), so nothing of the browser build uses CLI11.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set(CINEMA_PLATFORM_LIBRARIES "")

# The game throws and catches (bad data, a bad save), which emscripten leaves out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only as the Coroutines TS, whose use clang 14 warns of (engine/core/Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# What of app/ the page's main uses (app/web/WebMain.cpp).
set(CINEMA_WEB_APP_SOURCES GameBoot.cpp Screenshot.cpp WidgetTap.cpp)

# Where the page's file system holds the data folder and the fonts: the renderer opens the fonts at
# their Debian paths, so they keep them.
set(CINEMA_WEB_DATA_DIR /data)
set(CINEMA_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The page around `target`: cinema.js, .wasm and .data beside index.html at the top of the build
# folder, which ./web serves. Linked to .js with a page of our own: Debian's emscripten crashes
# making its own page at -O1 and above.
function(cinema_web_page target)
  set(page "${PROJECT_SOURCE_DIR}/app/web")
  # SDL2 built outside emscripten's port calls two JS library functions that nothing else pulls
  # in. Written to a file, as a "$" does not survive CMake's quoting on the way to emcc.
  set(libraryFunctions "${CMAKE_CURRENT_BINARY_DIR}/sdl2-library-functions.json")
  file(WRITE "${libraryFunctions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # "SHELL:" keeps each option with its value: CMake would merge the repeated --preload-file.
  set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@${CINEMA_WEB_DATA_DIR}")
  foreach(font IN LISTS CINEMA_WEB_FONTS)
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libraryFunctions}"
    -lidbfs.js
    "SHELL:--pre-js ${page}/page.js"
    ${preload})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  # The preloaded files are packed at link time: a change to any of them links again.
  file(GLOB_RECURSE dataFiles CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${dataFiles} "${page}/page.js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}/index.html" "${CMAKE_BINARY_DIR}/index.html")
endfunction()
