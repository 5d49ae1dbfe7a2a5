# Installing the game as a desktop application: the binary, its assets, a desktop entry, the
# icon, the AppStream metainfo, and a Debian package of all that (`cpack -G DEB`).
include(GNUInstallDirs)

set(LOTTO_APP_ID org.lottomachine.LottoMachine)
set(LOTTO_VERSION 0.1.0)
set(LOTTO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lotto-machine)

# The binary finds its assets relative to its own folder, so a moved prefix still works; a
# binary run from the build folder reads the source tree's assets instead.
file(RELATIVE_PATH LOTTO_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${LOTTO_DATA_DIR})
target_compile_definitions(
  lotto_core PRIVATE LOTTO_INSTALLED_ASSETS="${LOTTO_INSTALLED_ASSETS}"
                         LOTTO_BUILD_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

install(TARGETS lotto-machine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_PACKAGE_NAME lotto-machine)
set(CPACK_PACKAGE_VERSION ${LOTTO_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lottery number picker with a physical ball-drawing machine")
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
add_test(NAME install/moved-prefix-and-package
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install/moved-prefix-and-package PROPERTIES TIMEOUT 300)
