# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Installs the build into a staging prefix, checks the installed tree, then
# moves it to PREFIX, where the clients find it.
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${STAGING}" "${PREFIX}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${STAGING}" ${config_args})

# Only public headers are installed.
file(GLOB_RECURSE installed RELATIVE "${STAGING}/${INCLUDE_SUBDIR}" "${STAGING}/include/*")
foreach(header IN LISTS installed)
    if(header MATCHES "_p\\.h$|qtlocalpeer|qtlockedfile|qtsessionlookup|kernel")
        message(FATAL_ERROR "internal header installed: ${header}")
    endif()
endforeach()
foreach(header qt_ravlin_gui/qt_ravlin_gui.h qt_ravlin_gui/qt_ravlin_gui_export.h qt_ravlin_gui/qt_ravlin_gui_version.h
               qt_ravlin_gui/qtsingleapplication.h qt_ravlin_gui/qtundomanager.h qt_ravlin_gui/comundomanager.h
               qt_ravlin_gui/qtcolortriangle.h qt_ravlin_gui/qcolorpicker.h qt_ravlin_gui/qcolorluminancepicker.h
               qt_ravlin_gui/multipagewidget.h qt_ravlin_gui/qt_ravlin_gui_translations.h
               qt_ravlin_core/qtundostack.h qt_ravlin_core/qtundocommand.h qt_ravlin_core/comfailureinfo.h
               qt_ravlin_core/qt_ravlin_core_export.h)
    if(NOT EXISTS "${STAGING}/${INCLUDE_SUBDIR}/${header}")
        message(FATAL_ERROR "public header not installed: ${header}")
    endif()
endforeach()

# Windows: the DLLs in bin/ for the programs, the import libraries in lib/.
if(IMPORT_LIBRARIES)
    string(REPLACE "|" ";" import_libraries "${IMPORT_LIBRARIES}")
    list(TRANSFORM import_libraries PREPEND "lib/")
    foreach(file bin/qt_ravlin_gui.dll bin/qt_ravlin_core.dll ${import_libraries})
        if(NOT EXISTS "${STAGING}/${file}")
            message(FATAL_ERROR "not installed: ${file}")
        endif()
    endforeach()
endif()

# The translations and the Designer plugin, where their tools were found.
foreach(file IN ITEMS "${TRANSLATION}" "${DESIGNER_PLUGIN}")
    if(file AND NOT EXISTS "${STAGING}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The version header carries the project's version.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
file(READ "${STAGING}/${INCLUDE_SUBDIR}/qt_ravlin_gui/qt_ravlin_gui_version.h" version_header)
foreach(check "MAJOR ${major}" "MINOR ${minor}" "PATCH ${patch}" "STRING \"${VERSION}\"")
    if(NOT version_header MATCHES "#define QT_RAVLIN_GUI_VERSION_${check}\n")
        message(FATAL_ERROR "the version header lacks QT_RAVLIN_GUI_VERSION_${check}:\n${version_header}")
    endif()
endforeach()

# The pkg-config file names both libraries and the Qt they were built with,
# and finds the prefix from its own place.
set(pcfile "${STAGING}/${LIBDIR}/pkgconfig/${PACKAGE_NAME}.pc")
if(NOT EXISTS "${pcfile}")
    message(FATAL_ERROR "pkg-config file not installed: ${pcfile}")
endif()
file(READ "${pcfile}" pc)
string(REPLACE "_gui" "_core" core_name "${PACKAGE_NAME}")
foreach(expected "-l${PACKAGE_NAME} " "-l${core_name}\n" "prefix=\${pcfiledir}/" "Version: ${VERSION}\n"
                 "Requires: Qt${QT_MAJOR}Core Qt${QT_MAJOR}Gui Qt${QT_MAJOR}Widgets\n"
                 "Requires.private: Qt${QT_MAJOR}Network\n")
    string(FIND "${pc}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "pkg-config file lacks \"${expected}\":\n${pc}")
    endif()
endforeach()
string(FIND "${pc}" "${STAGING}" at)
if(NOT at LESS 0)
    message(FATAL_ERROR "pkg-config file names the install prefix:\n${pc}")
endif()

get_filename_component(parent "${PREFIX}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(RENAME "${STAGING}" "${PREFIX}")
