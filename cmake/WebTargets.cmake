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
# (platform/web/site). The assets are packed into its data file under /assets; the page
# starts main itself with the script it fetched.
set(LOTTO_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page is built")
add_executable(lotto-machine-page app/web/main.cpp)
target_link_libraries(lotto-machine-page PRIVATE lotto_app)
target_compile_definitions(lotto-machine-page PRIVATE LOTTO_WEB_ASSETS="/assets")
set_target_properties(lotto-machine-page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LOTTO_WEB_SITE})
target_link_options(
  lotto-machine-page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS]" --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/site/*)
set_property(TARGET lotto-machine-page APPEND PROPERTY LINK_DEPENDS ${page_files})
add_custom_command(TARGET lotto-machine-page POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${LOTTO_WEB_SITE}/)

# Where the assets were, not where the binary is: a wasm program has no /proc/self/exe.
target_compile_definitions(lotto_core PRIVATE LOTTO_INSTALLED_ASSETS="../share/lotto-machine"
                                              LOTTO_BUILD_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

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
