# The browser build's programs, after the game's libraries. Both play driver scripts with the
# headless game (app/web/main.cpp); they differ in where they run and where the assets are.
#
# lotto-machine-web: for node. It reads the real file system (NODERAWFS), so scripts, assets
# and stores are named by the same paths as natively.
add_executable(lotto-machine-web app/web/main.cpp)
target_link_libraries(lotto-machine-web PRIVATE lotto_app)
target_compile_definitions(lotto-machine-web PRIVATE LOTTO_WEB_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_options(lotto-machine-web PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# lotto-machine-page: the page's program, in LOTTO_WEB_SITE with the page around it
# (platform/web/site). It plays the game in the page's canvas on the page's backend, in the
# desktop's SDL window, drawn by the renderer (SDL2, WebGL 2, FreeType). The assets are
# packed into its data file under /assets, the fonts, cut down to the characters the game
# shows, under /fonts; the page starts main itself.
# lotto-machine-page-test: the same program with the read-only test hook
# (app/web/TestHook.cpp), under the same file names in LOTTO_WEB_TEST_SITE, the site the
# browser tests and benchmarks play: the page plus platform/web/test-site (the driver page, the
# hook's page side, the options a test sets in the address). The played site has none of it.
set(LOTTO_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page is built")
set(LOTTO_WEB_TEST_SITE ${CMAKE_BINARY_DIR}/test-site CACHE PATH "Where the page's test site is built")

# The characters are read from the assets and the game's sources at every build; a new font
# family in the theme or a new caption makes new subsets.
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/platform/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/*.h)
add_custom_command(
  OUTPUT ${web_fonts}/characters.txt
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${web_fonts}
          ${CMAKE_SOURCE_DIR}/assets/ui/theme.cfg ${CMAKE_SOURCE_DIR}/assets
          ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/platform
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${font_text_sources}
  COMMENT "Cutting the page's fonts down to the game's characters"
  VERBATIM)
add_custom_target(lotto_web_fonts DEPENDS ${web_fonts}/characters.txt)
# SDL2's sound code calls emscripten's autoResumeAudioContext and dynCall from its inline
# JavaScript, which does not pull them in (emscripten's own SDL2 port would): without them
# the first touch, which opens the sound, throws, and so does every sound callback. Their
# names start with a $, which the generated command line does not keep: a response file.
file(WRITE ${CMAKE_BINARY_DIR}/page-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/site/*)
file(GLOB test_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/test-site/*)

# One page program, its data file and the page's files in `site`.
function(lotto_web_page target site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site}
                                             OUTPUT_NAME lotto-machine-page)
  target_link_libraries(${target} PRIVATE lotto_app lotto_web)
  target_compile_definitions(${target} PRIVATE LOTTO_WEB_ASSETS="/assets" LOTTO_WEB_PAGE)
  add_dependencies(${target} lotto_web_fonts)
  target_link_options(
    ${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,ccall]"
    @${CMAKE_BINARY_DIR}/page-link.rsp
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${web_fonts}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_fonts}/characters.txt
                                                ${CMAKE_BINARY_DIR}/page-link.rsp ${page_files})
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${site}/)
endfunction()

add_executable(lotto-machine-page app/web/main.cpp app/WindowHost.cpp)
lotto_web_page(lotto-machine-page ${LOTTO_WEB_SITE})
add_executable(lotto-machine-page-test app/web/main.cpp app/WindowHost.cpp app/web/TestHook.cpp)
lotto_web_page(lotto-machine-page-test ${LOTTO_WEB_TEST_SITE})
target_compile_definitions(lotto-machine-page-test PRIVATE LOTTO_WEB_TEST_HOOK)
set_property(TARGET lotto-machine-page-test APPEND PROPERTY LINK_DEPENDS ${test_page_files})
add_custom_command(TARGET lotto-machine-page-test POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${test_page_files} ${LOTTO_WEB_TEST_SITE}/)

# Where the assets were, not where the binary is: a wasm program has no /proc/self/exe.
target_compile_definitions(lotto_core PRIVATE LOTTO_INSTALLED_ASSETS="../share/lotto-machine"
                                              LOTTO_BUILD_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

include(cmake/WebSite.cmake)

# bench-physics-step: bench/bench_physics_step.cpp, the benchmark of the game's physics step,
# in one program for node and for a page (bench/web/physics-step.html beside it): the assets
# are in its data file, which both load. scripts/web-bench.sh runs it with the native one.
set(LOTTO_WEB_BENCH ${CMAKE_BINARY_DIR}/bench CACHE PATH "Where the browser benchmarks are built")
add_executable(bench-physics-step bench/bench_physics_step.cpp)
target_link_libraries(bench-physics-step PRIVATE lotto_app)
target_compile_definitions(bench-physics-step PRIVATE LOTTO_WEB_ASSETS="/assets")
set_target_properties(bench-physics-step PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LOTTO_WEB_BENCH})
target_link_options(bench-physics-step PRIVATE -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
set(bench_page ${CMAKE_SOURCE_DIR}/bench/web/physics-step.html)
set_property(TARGET bench-physics-step APPEND PROPERTY LINK_DEPENDS ${bench_page})
add_custom_command(TARGET bench-physics-step POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${bench_page} ${LOTTO_WEB_BENCH}/)
