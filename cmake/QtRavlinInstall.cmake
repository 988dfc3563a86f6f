# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Installation: both libraries, their public headers, a CMake package and a
# pkg-config file. Internal headers are never installed. Each file belongs to
# one component, the way a distribution splits the tree into packages:
# runtime (the shared libraries, the translations), development (headers,
# the unversioned links, the CMake and pkg-config files), designer (the
# Designer plugin) and documentation (the API docs).

set(QT_RAVLIN_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/${QT_RAVLIN_GUI_NAME}")

install(TARGETS qt_ravlin_gui qt_ravlin_core
    EXPORT qt_ravlin_gui_targets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    INCLUDES DESTINATION ${QT_RAVLIN_INSTALL_INCLUDEDIR})

get_target_property(gui_headers qt_ravlin_gui QT_RAVLIN_PUBLIC_HEADERS)
install(FILES ${gui_headers}
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_gui/qt_ravlin_gui_export.h"
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_gui/qt_ravlin_gui_version.h"
    DESTINATION "${QT_RAVLIN_INSTALL_INCLUDEDIR}/qt_ravlin_gui"
    COMPONENT development)

get_target_property(core_headers qt_ravlin_core QT_RAVLIN_PUBLIC_HEADERS)
install(FILES ${core_headers}
    "${PROJECT_BINARY_DIR}/include/qt_ravlin_core/qt_ravlin_core_export.h"
    DESTINATION "${QT_RAVLIN_INSTALL_INCLUDEDIR}/qt_ravlin_core"
    COMPONENT development)

install(EXPORT qt_ravlin_gui_targets
    NAMESPACE qt_ravlin::
    FILE ${QT_RAVLIN_GUI_NAME}-targets.cmake
    DESTINATION "${QT_RAVLIN_CMAKE_DIR}"
    COMPONENT development)

configure_package_config_file(
    "${PROJECT_SOURCE_DIR}/cmake/qt_ravlin_gui-config.cmake.in"
    "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}-config.cmake"
    INSTALL_DESTINATION "${QT_RAVLIN_CMAKE_DIR}")
write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}-config-version.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}-config.cmake"
    "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}-config-version.cmake"
    DESTINATION "${QT_RAVLIN_CMAKE_DIR}"
    COMPONENT development)

# The pkg-config file of a tree in a system folder names the prefix as it
# is, and adds no run path: the loader finds the libraries there by itself.
# Anywhere else it finds the prefix from its own place, so the installed
# tree may be moved, and gives clients a run path to the libraries. Cflags
# carry no -fPIC: Qt's own pkg-config files do not either, though Qt's
# headers refuse code built without it (see the README).
set(QT_RAVLIN_PC_RPATH "")
if(QT_RAVLIN_SYSTEM_LIBDIR)
    set(QT_RAVLIN_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH QT_RAVLIN_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
    string(REGEX REPLACE "/$" "" QT_RAVLIN_PC_PREFIX "${QT_RAVLIN_PC_PREFIX}")
    set(QT_RAVLIN_PC_PREFIX "\${pcfiledir}/${QT_RAVLIN_PC_PREFIX}")
    if(UNIX AND NOT APPLE)
        set(QT_RAVLIN_PC_RPATH "-Wl,-rpath,\${libdir} ")
    endif()
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/qt_ravlin_gui.pc.in"
    "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${QT_RAVLIN_GUI_NAME}.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    COMPONENT development)
