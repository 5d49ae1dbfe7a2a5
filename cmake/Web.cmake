# The browser build (emcmake): the core, the game, the script runner, the renderer on WebGL 2
# and the page's backend, compiled to WebAssembly. The third-party libraries are the ones
# scripts/web.sh built with emcc from Debian's sources (LOTTO_WEB_THIRD_PARTY); they stand
# in for what the desktop build finds installed, under the same target names, so the
# libraries below link them unchanged.
set(LOTTO_WEB_THIRD_PARTY "" CACHE PATH "Where scripts/web.sh put the libraries built for emcc")
foreach(library bullet sqlite freetype sdl2)
  if(NOT EXISTS "${LOTTO_WEB_THIRD_PARTY}/${library}/stamp")
    message(FATAL_ERROR "the browser build needs ${library} built for emcc: run scripts/web.sh")
  endif()
endforeach()

# C++ exceptions are off in em++ unless asked for; the game catches its table errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This libc++ has its coroutines in <experimental/coroutine>: platform/web/include has a
# <coroutine> that brings them into std.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(web_bullet ${LOTTO_WEB_THIRD_PARTY}/bullet)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE ${web_bullet}/lib/libBulletDynamics.a
                      ${web_bullet}/lib/libBulletCollision.a ${web_bullet}/lib/libLinearMath.a)
set(BULLET_INCLUDE_DIRS ${web_bullet}/include)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${LOTTO_WEB_THIRD_PARTY}/sqlite/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${LOTTO_WEB_THIRD_PARTY}/sqlite/lib/libsqlite3.a)

# No threads on the page (they would need cross-origin isolation): the game runs on one.
add_library(Threads::Threads INTERFACE IMPORTED)

# The window's and the renderer's libraries: SDL2 (window and input) and FreeType (glyphs).
# Fonts are packed into the page's data file instead of found through fontconfig
# (cmake/WebTargets.cmake).
set(web_sdl2 ${LOTTO_WEB_THIRD_PARTY}/sdl2)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_sdl2}/lib/libSDL2.a)
set(SDL2_INCLUDE_DIRS ${web_sdl2}/include/SDL2)
set(web_freetype ${LOTTO_WEB_THIRD_PARTY}/freetype)
add_library(PkgConfig::FONTS INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FONTS INTERFACE ${web_freetype}/lib/libfreetype.a)
set(FONTS_INCLUDE_DIRS ${web_freetype}/include/freetype2)
