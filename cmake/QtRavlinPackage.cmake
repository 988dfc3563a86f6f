# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# A Debian package of the installed tree (both libraries, the public headers,
# the CMake package and the pkg-config file): `cpack -G DEB` in a build tree,
# which `./run package` does. The run-time dependencies come from the
# libraries themselves (dpkg-shlibdeps); the headers need Qt's development
# package. The Qt 5 and Qt 6 builds hold the same files, so they exclude each
# other.

if(QT_RAVLIN_QT_MAJOR STREQUAL "5")
    set(qt_dev_package qtbase5-dev)
    set(other_package qt6-ravlin-gui)
else()
    set(qt_dev_package qt6-base-dev)
    set(other_package qt5-ravlin-gui)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "qt${QT_RAVLIN_QT_MAJOR}-ravlin-gui")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} (Qt ${QT_RAVLIN_QT_MAJOR})")
set(CPACK_PACKAGE_DESCRIPTION "Shared libraries qt_ravlin_gui and qt_ravlin_core, their headers, a CMake package and a pkg-config file.")
if(NOT CPACK_PACKAGE_CONTACT)
    set(CPACK_PACKAGE_CONTACT "qt_ravlin_gui developers <qt-ravlin-gui@localhost>")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${qt_dev_package}")
set(CPACK_DEBIAN_PACKAGE_CONFLICTS "${other_package}")
set(CPACK_STRIP_FILES ON)
include(CPack)
