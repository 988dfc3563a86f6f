# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# CPack's settings for archives of the installed tree (`cpack -G TGZ` in a
# build tree). The Debian packages are made by dpkg-buildpackage from
# debian/, which `./run package` runs (packaging/build-debs).

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME "${QT_RAVLIN_GUI_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} (Qt ${QT_RAVLIN_QT_MAJOR})")
if(NOT CPACK_PACKAGE_CONTACT)
    set(CPACK_PACKAGE_CONTACT "The qt_ravlin_gui authors <qt-ravlin-gui@users.noreply.codeberg.org>")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
