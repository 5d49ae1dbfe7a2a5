# The page's installable, offline half, after its program is built (cmake/WebTargets.cmake):
# the icons the manifest names, and the service worker's file list and version written from
# the built files (platform/web/finish-site.js), so each build is a new service worker.
find_program(LOTTO_NODE node REQUIRED)
set(web_icons ${CMAKE_SOURCE_DIR}/dist/icons/192.png ${CMAKE_SOURCE_DIR}/dist/icons/512.png)
set_property(TARGET lotto-machine-page APPEND PROPERTY LINK_DEPENDS ${web_icons}
                                                       ${CMAKE_SOURCE_DIR}/platform/web/finish-site.js)
add_custom_command(
  TARGET lotto-machine-page POST_BUILD
  COMMAND ${LOTTO_NODE} ${CMAKE_SOURCE_DIR}/platform/web/finish-site.js ${LOTTO_WEB_SITE}
          ${CMAKE_SOURCE_DIR}/dist/icons
  VERBATIM)

# The browser's half of the page's share sheet (platform/web/WebShareSheet.h), inside the
# page's program so the program's code can call it.
target_link_options(lotto-machine-page PRIVATE --pre-js ${CMAKE_SOURCE_DIR}/platform/web/web-share.js)
set_property(TARGET lotto-machine-page APPEND PROPERTY LINK_DEPENDS
                                                       ${CMAKE_SOURCE_DIR}/platform/web/web-share.js)
