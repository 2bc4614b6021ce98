# The browser build (emcmake cmake -DNEATLY_WEB_PREFIX=...): the libraries come as static archives from
# the prefix scripts/web builds from Debian's sources, the assets are packed into one data file, and the
# page under web/ loads the result.

set(NEATLY_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built for the browser")
if(NOT EXISTS "${NEATLY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "NEATLY_WEB_PREFIX (${NEATLY_WEB_PREFIX}) has no libSDL2.a; build it with scripts/web")
endif()
set(NEATLY_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(NEATLY_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The installed CMake files of the static builds name their targets differently (SDL2::SDL2-static) and
# SDL2_image's still asks for libpng and libjpeg, so the game's plain target names are made here.
function(neatly_web_library target archive)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(a ${archive} ${ARGN})
    list(APPEND files "${NEATLY_WEB_PREFIX}/lib/${a}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${NEATLY_WEB_PREFIX}/include;${NEATLY_WEB_PREFIX}/include/SDL2")
endfunction()
neatly_web_library(SDL2::SDL2 libSDL2.a)
neatly_web_library(SDL2_image::SDL2_image libSDL2_image.a)
neatly_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libharfbuzz.a libfreetype.a)
neatly_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
neatly_web_library(box2d::box2d libbox2d.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${NEATLY_WEB_PREFIX}/include")

# CMake 3.25 knows no whole-archive link feature for Emscripten; its linker takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LIBRARY>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game catches exceptions (bad files, bad input), so they are compiled in everywhere.
add_compile_options(-fexceptions)
# The toolchain's libc++ has coroutines only as std::experimental, which its clang calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The program for the page: neatly.js, neatly.wasm and neatly.data (the assets) beside web/index.html.
function(neatly_web_app target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
    # SDL's audio resumes the page's audio context on the first tap through these.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file '*.md'"
    "SHELL:--pre-js ${web}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)
endfunction()
