# `cpack -G DEB --config build/CPackConfig.cmake` packs what `cmake --install` lays
# out (install.cmake) into yorutemu_VERSION_amd64.deb for /usr. The libraries it
# needs are worked out from the programs by dpkg-shlibdeps; only what no program
# links to is named here: a fixed-pitch font, which the game asks fontconfig for
# and cannot start without.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yorutemu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "table-top baseball for two players on one keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "ヨルテム。 is a 3-D table-top baseball game for two players who share one
keyboard. The pitcher figure rolls the ball towards home plate at one of five
speeds; the batter winds the bat about its pivot and lets it go; the batted
ball rolls over the board, and the marked area it reaches decides a single,
double, triple, home run or out. Seven fielding baskets, which the fielding
side may drag with the mouse, catch or deflect the ball.
.
The package also holds yorutemu-autoplay, which runs the game's frames without
a window from a script of keys or with a computer player on both sides, and
writes pictures, sound calls and the state of every frame.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install code writes the menu entry with the final prefix, /usr, not the
# staging directory.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${YORUTEMU_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
