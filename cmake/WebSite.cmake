# The page's installable, offline half, after its program is built (cmake/WebTargets.cmake):
# the icons the manifest names, and the service worker's file list and version written from
# the built files (platform/web/finish-site.js), so each build is a new service worker.
find_program(LOTTO_NODE node REQUIRED)
set(web_icons ${CMAKE_SOURCE_DIR}/dist/icons/192.png ${CMAKE_SOURCE_DIR}/dist/icons/512.png)
# The test site gets the test scripts into its page (finish-site.js --test). The captions the
# page shows before the game's data is loaded come from the game's captions file.
foreach(page lotto-machine-page lotto-machine-page-test)
  set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${web_icons}
               ${CMAKE_SOURCE_DIR}/platform/web/finish-site.js ${CMAKE_SOURCE_DIR}/assets/scene/captions.cfg)
  # The browser's half of the page's share sheet (platform/web/WebShareSheet.h), inside the
  # page's program so the program's code can call it.
  target_link_options(${page} PRIVATE --pre-js ${CMAKE_SOURCE_DIR}/platform/web/web-share.js)
  set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/web-share.js)
endforeach()
# The played site never carries the test site's scripts (an older build's copies are removed).
set(test_page_names ${test_page_files})
list(TRANSFORM test_page_names REPLACE ".*/" "${LOTTO_WEB_SITE}/")
add_custom_command(
  TARGET lotto-machine-page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -f ${test_page_names}
  COMMAND ${LOTTO_NODE} ${CMAKE_SOURCE_DIR}/platform/web/finish-site.js ${LOTTO_WEB_SITE}
          ${CMAKE_SOURCE_DIR}/dist/icons
  VERBATIM)
add_custom_command(
  TARGET lotto-machine-page-test POST_BUILD
  COMMAND ${LOTTO_NODE} ${CMAKE_SOURCE_DIR}/platform/web/finish-site.js --test ${LOTTO_WEB_TEST_SITE}
          ${CMAKE_SOURCE_DIR}/dist/icons
  VERBATIM)
