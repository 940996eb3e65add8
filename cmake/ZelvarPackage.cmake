# `cpack -G DEB` in a build folder makes the game's Debian package: the program, its sound
# module, the menu entry, the icons and the manual page. It depends on the libraries its
# files link (found by dpkg-shlibdeps) and on what Qt loads only at run time: the platform
# plugins (the X11 one among them) and the board's fonts.
set(CPACK_PACKAGE_NAME zelvar)
set(CPACK_PACKAGE_VENDOR "Zelvar")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hot-seat property-trading board game")
set(CPACK_PACKAGE_DESCRIPTION
    "Two to eleven players, human or computer, share one computer, roll two dice, walk a
40-square board, buy streets, railroads and utilities, pay rent, draw cards, go to jail,
mortgage, and build houses and hotels.")
set(CPACK_PACKAGE_CONTACT "Zelvar developers <zelvar@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# The transaction sound needs a sound server to be heard; the game plays on without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
