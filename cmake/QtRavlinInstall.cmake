# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Installation: both libraries, their public headers, a CMake package and a
# pkg-config file. Internal headers are never installed.

set(QT_RAVLIN_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/qt_ravlin_gui")

install(TARGETS qt_ravlin_gui qt_ravlin_core
    EXPORT qt_ravlin_gui_targets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

get_target_property(gui_headers qt_ravlin_gui QT_RAVLIN_PUBLIC_HEADERS)
install(FILES ${gui_headers}
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_gui/qt_ravlin_gui_export.h"
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_gui/qt_ravlin_gui_version.h"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qt_ravlin_gui")

get_target_property(core_headers qt_ravlin_core QT_RAVLIN_PUBLIC_HEADERS)
install(FILES ${core_headers}
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_core/qt_ravlin_core_export.h"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qt_ravlin_core")

install(EXPORT qt_ravlin_gui_targets
    NAMESPACE qt_ravlin::
    FILE qt_ravlin_gui-targets.cmake
    DESTINATION "${QT_RAVLIN_CMAKE_DIR}")

configure_package_config_file(
    "${PROJECT_SOURCE_DIR}/cmake/qt_ravlin_gui-config.cmake.in"
    "${PROJECT_BINARY_DIR}/qt_ravlin_gui-config.cmake"
    INSTALL_DESTINATION "${QT_RAVLIN_CMAKE_DIR}")
write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/qt_ravlin_gui-config-version.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/qt_ravlin_gui-config.cmake"
    "${PROJECT_BINARY_DIR}/qt_ravlin_gui-config-version.cmake"
    DESTINATION "${QT_RAVLIN_CMAKE_DIR}")

# The pkg-config file finds the prefix from its own place, so the installed
# tree may be moved. Clients get a run path to the libraries, and -fPIC,
# which Qt's headers demand on ELF systems.
file(RELATIVE_PATH QT_RAVLIN_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" QT_RAVLIN_PC_PREFIX "${QT_RAVLIN_PC_PREFIX}")
set(QT_RAVLIN_PC_RPATH "")
set(QT_RAVLIN_PC_CFLAGS "")
if(UNIX AND NOT APPLE)
    set(QT_RAVLIN_PC_RPATH "-Wl,-rpath,\${libdir} ")
    set(QT_RAVLIN_PC_CFLAGS " -fPIC")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/qt_ravlin_gui.pc.in"
    "${PROJECT_BINARY_DIR}/qt_ravlin_gui.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/qt_ravlin_gui.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
