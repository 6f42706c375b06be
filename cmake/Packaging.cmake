# The Debian package (./dev package). Its dependencies come from the shared
# libraries the programs link (dpkg-shlibdeps), plus what they load at run
# time: Qt's platform plugins and the fonts the layouts are measured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kv)
set(CPACK_PACKAGE_VENDOR "The KV developers")
set(CPACK_PACKAGE_CONTACT "The KV developers <kv@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Computer-based tests and flash cards on the Linux desktop")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The test client kvc, the flashcard program flash, the launcher k7pl,
 the test compiler kvpack and the network administrator's tool kvadmin.")
include(CPack)
