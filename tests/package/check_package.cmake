# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Checks the Debian package: its name and dependencies, then unpacks it into a
# scratch root with dpkg-deb and builds and runs clients against that root
# only (CMake, both libraries; CMake, the widgets alone; pkg-config).
#
# DEB names the package to check; without it, the package is made first with
# CPACK from the build tree BUILD_DIR. WORK is the scratch folder. VERSION,
# the project's version, defaults to the one the build tree packs.
include("${CMAKE_CURRENT_LIST_DIR}/../install/common.cmake")
set(clients "${CMAKE_CURRENT_LIST_DIR}/../install")

set(tools dpkg-deb)
if(NOT DEB)
    list(APPEND tools dpkg-shlibdeps file)
endif()
foreach(tool IN LISTS tools)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message("SKIP: ${tool} is not installed")
        return()
    endif()
endforeach()

if(NOT DEB AND NOT EXISTS "${BUILD_DIR}/CPackConfig.cmake")
    message("SKIP: no package configuration (the project is not built on its own)")
    return()
endif()

if(NOT VERSION)
    file(STRINGS "${BUILD_DIR}/CPackConfig.cmake" VERSION REGEX "^set\\(CPACK_PACKAGE_VERSION \"")
    string(REGEX REPLACE "^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"\\)$" "\\1" VERSION "${VERSION}")
endif()

file(REMOVE_RECURSE "${WORK}")
if(NOT DEB)
    run("${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}/out")
    file(GLOB DEB "${WORK}/out/*.deb")
endif()
list(LENGTH DEB count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${DEB}")
endif()

# Name, version and dependencies: the Qt run-time libraries the libraries
# link, and Qt's development package for the headers.
function(control_field field variable)
    execute_process(COMMAND dpkg-deb --field "${DEB}" ${field} RESULT_VARIABLE result
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --field ${DEB} ${field} failed")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()
control_field(Package name)
control_field(Version version)
control_field(Depends depends)
if(NOT name STREQUAL "qt${QT_MAJOR}-ravlin-gui" OR NOT version STREQUAL VERSION)
    message(FATAL_ERROR "package ${name} ${version}, expected qt${QT_MAJOR}-ravlin-gui ${VERSION}")
endif()
if(QT_MAJOR STREQUAL "5")
    set(needed qtbase5-dev libqt5core5a libqt5gui5 libqt5widgets5 libqt5network5)
else()
    set(needed qt6-base-dev libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6)
endif()
foreach(package IN LISTS needed)
    if(NOT depends MATCHES "(^|[ ,|])${package}([ ,]|$)")
        message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
    endif()
endforeach()

set(root "${WORK}/root")
file(MAKE_DIRECTORY "${root}")
run(dpkg-deb -x "${DEB}" "${root}")
set(PREFIX "${root}/usr")
file(GLOB_RECURSE pcfile "${PREFIX}/*.pc")
list(FILTER pcfile INCLUDE REGEX "/pkgconfig/qt_ravlin_gui\\.pc$")
if(NOT pcfile)
    message(FATAL_ERROR "the package holds no pkg-config file")
endif()
get_filename_component(libdir "${pcfile}" DIRECTORY)
get_filename_component(libdir "${libdir}" DIRECTORY)
file(RELATIVE_PATH LIBDIR "${PREFIX}" "${libdir}")
foreach(file include/qt_ravlin_gui/qtcolortriangle.h include/qt_ravlin_gui/qt_ravlin_gui_version.h
             include/qt_ravlin_core/qtundostack.h ${LIBDIR}/libqt_ravlin_gui.so.${VERSION}
             ${LIBDIR}/libqt_ravlin_core.so.${VERSION} ${LIBDIR}/cmake/qt_ravlin_gui/qt_ravlin_gui-config.cmake)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "the package lacks ${file}")
    endif()
endforeach()

build_and_run_client("${clients}/consumer" "${WORK}/consumer")
build_and_run_client("${clients}/widgets_client" "${WORK}/widgets_client")
find_program(PKG_CONFIG NAMES pkg-config pkgconf)
if(PKG_CONFIG)
    build_and_run_pkgconfig_client("${clients}/widgets_client" "${WORK}/pkgconfig_client")
else()
    message("NOTE: pkg-config is not installed; the package's pkg-config file is not tried")
endif()
message("package ${DEB}: OK")
