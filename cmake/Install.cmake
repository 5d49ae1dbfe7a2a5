# Installing the game as a desktop application: the binary, its assets, a desktop entry, the
# icon, the AppStream metainfo, the manual page, the copyright and the changelog, and a Debian
# package of all that (`cpack -G DEB`). Install stripped: `cmake --install build --strip`.
include(GNUInstallDirs)

# A game's binary goes where games go (/usr/games in the package).
set(LOTTO_GAMES_DIR games CACHE STRING "Where the game's binary is installed, under the prefix")
set(LOTTO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lotto-machine)
set(LOTTO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lotto-machine)

# The version is the project's; the changelog's first entry must be its release, and gives
# the release's date to the metainfo and the manual page.
file(STRINGS dist/changelog LOTTO_CHANGELOG)
list(GET LOTTO_CHANGELOG 0 top)
if(NOT top MATCHES "^lotto-machine \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog begins with \"${top}\": give version ${PROJECT_VERSION} "
                      "(CMakeLists.txt) its entry first")
endif()
foreach(line IN LISTS LOTTO_CHANGELOG)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    break()
  endif()
endforeach()
if(NOT DEFINED month OR month LESS 0)
  message(FATAL_ERROR "dist/changelog: the first entry has no \" -- NAME <MAIL>  DATE\" line")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" length)
if(length EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(LOTTO_RELEASE_DATE ${year}-${month}-${day})

# The binary finds its assets relative to its own folder, so a moved prefix still works; a
# binary run from the build folder reads the source tree's assets instead.
file(RELATIVE_PATH LOTTO_INSTALLED_ASSETS /${LOTTO_GAMES_DIR} /${LOTTO_DATA_DIR})
target_compile_definitions(
  lotto_core PRIVATE LOTTO_INSTALLED_ASSETS="${LOTTO_INSTALLED_ASSETS}"
                         LOTTO_BUILD_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

install(TARGETS lotto-machine RUNTIME DESTINATION ${LOTTO_GAMES_DIR})
install(DIRECTORY assets/ DESTINATION ${LOTTO_DATA_DIR})
install(FILES dist/${LOTTO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# AppStream takes screenshots only by web address: where docs/screenshots is published, with
# the same placeholder host as the store link in assets/ui/share.cfg until the page exists.
set(LOTTO_SCREENSHOTS_URL "https://www.example.com/lucky-ball/screenshots"
    CACHE STRING "Where the pictures of docs/screenshots are published")
configure_file(dist/${LOTTO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${LOTTO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LOTTO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are drawn by tools/make_icon (see dist/icons/README.md).
foreach(size 256 512)
  install(FILES dist/icons/${size}.png RENAME ${LOTTO_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian has them (no name or time in the
# gzip header, so a rebuild makes the same bytes).
configure_file(dist/lotto-machine.6.in ${CMAKE_BINARY_DIR}/dist/lotto-machine.6 @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/dist/lotto-machine.6.gz ${CMAKE_BINARY_DIR}/dist/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/dist/lotto-machine.6 > ${CMAKE_BINARY_DIR}/dist/lotto-machine.6.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/dist/lotto-machine.6 ${CMAKE_SOURCE_DIR}/dist/changelog
  VERBATIM)
add_custom_target(lotto_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/lotto-machine.6.gz
                                         ${CMAKE_BINARY_DIR}/dist/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/lotto-machine.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${LOTTO_DOC_DIR})

set(CPACK_PACKAGE_NAME lotto-machine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lottery number picker with a physical ball-drawing machine")
# Lines under 80 characters, as Debian shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Lucky Ball Machine picks lottery numbers with a simulated, physical drawing
machine: numbered balls fall into a drum, an air stream and random kicks mix
them, and a catch zone takes them out one by one until the board holds a full
set. Draw 6 of 45 with a lucky number, 5 of 60 or 5 of 90, keep the recent
sets, look at how often each number was chosen, and play in Korean or English.
The draw command plays whole draws without a window and reports on the
machine's fairness.")
set(CPACK_PACKAGE_CONTACT "Lotto Machine developers <developers@lottomachine.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links come from dpkg-shlibdeps; the fonts are looked up by name at
# run time, so no library pulls them in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, fonts-dejavu-core")
# Headless pictures and the window draw through Mesa when there is no other GL driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

# Installs into a temporary prefix and moves it, makes the package and unpacks it, plays a draw
# with each installed binary from another folder and validates the desktop entry and metainfo.
if(LOTTO_TESTS)
  add_test(NAME install/moved-prefix-and-package
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install/moved-prefix-and-package PROPERTIES TIMEOUT 300)
endif()
