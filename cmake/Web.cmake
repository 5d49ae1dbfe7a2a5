# The browser build (emcmake): the headless core, the game and the script runner compiled to
# WebAssembly. The third-party libraries are the ones scripts/web.sh built with emcc from
# Debian's sources (LOTTO_WEB_THIRD_PARTY); they stand in for what the desktop build finds
# installed, under the same target names, so the libraries below link them unchanged.
set(LOTTO_WEB_THIRD_PARTY "" CACHE PATH "Where scripts/web.sh put Bullet and SQLite for emcc")
if(NOT EXISTS "${LOTTO_WEB_THIRD_PARTY}/bullet/stamp" OR NOT EXISTS "${LOTTO_WEB_THIRD_PARTY}/sqlite/stamp")
  message(FATAL_ERROR "the browser build needs Bullet and SQLite built for emcc: run scripts/web.sh")
endif()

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
