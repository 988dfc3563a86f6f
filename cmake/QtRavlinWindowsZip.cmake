# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The Windows zip: `cpack -G ZIP` in a Windows build tree configured with
# QT_RAVLIN_WINDOWS_ZIP=ON, which `./run package --windows` does. Unpacked
# anywhere it holds what the installed tree holds (the two DLLs in bin/, their
# import libraries in lib/, the headers, the CMake package, the translations),
# and the gallery with everything it needs on a Windows machine with nothing
# installed: Qt's DLLs, its platform and style plugins, the compiler's runtime
# DLLs and a qt.conf that points Qt at the plugins in the zip.
#
# Without the option a Windows install holds the libraries alone: whoever
# builds against a Qt of their own ships that Qt's DLLs themselves.

option(QT_RAVLIN_WINDOWS_ZIP "Windows: also install the gallery and the Qt and compiler DLLs it needs (for the zip)" OFF)

if(QT_RAVLIN_WINDOWS_ZIP)
    if(NOT TARGET ravlin-gallery)
        message(FATAL_ERROR "QT_RAVLIN_WINDOWS_ZIP needs the gallery: configure with QT_RAVLIN_BUILD_EXAMPLES=ON")
    endif()
    install(TARGETS ravlin-gallery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    set(qt_dlls "")
    foreach(module Core Gui Widgets Network)
        list(APPEND qt_dlls "$<TARGET_FILE:${QT_RAVLIN_QT}::${module}>")
    endforeach()
    # The compiler's runtime, as the libraries and Qt were linked against it.
    set(runtime_dlls "")
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(path "${path}" REALPATH)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "the compiler's ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name)")
        endif()
        list(APPEND runtime_dlls "${path}")
    endforeach()
    install(FILES ${qt_dlls} ${runtime_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
    # qwindows for the desktop, qoffscreen for runs without one (tests, CI).
    install(FILES "$<TARGET_FILE:${QT_RAVLIN_QT}::QWindowsIntegrationPlugin>"
        "$<TARGET_FILE:${QT_RAVLIN_QT}::QOffscreenIntegrationPlugin>"
        DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/platforms)
    if(TARGET ${QT_RAVLIN_QT}::QWindowsVistaStylePlugin)
        install(FILES "$<TARGET_FILE:${QT_RAVLIN_QT}::QWindowsVistaStylePlugin>" DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/styles)
    endif()
    # The plugins beside the programs: the zip works wherever it is unpacked,
    # no path of the build machine's Qt is ever looked at, and a program of
    # one's own runs once bin/ is copied beside it.
    file(WRITE "${PROJECT_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = .\nPlugins = plugins\n")
    install(FILES "${PROJECT_BINARY_DIR}/qt.conf" DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/windows/README-windows.txt" "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION .)

    # The compiler's runtime DLLs come with their debugging information;
    # a stripping install (cpack, cmake --install --strip) drops it.
    install(CODE "set(qt_ravlin_strip \"${CMAKE_STRIP}\")\nset(qt_ravlin_bindir \"${CMAKE_INSTALL_BINDIR}\")")
    install(CODE [[
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
                execute_process(COMMAND "${qt_ravlin_strip}" --strip-unneeded
                    "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${qt_ravlin_bindir}/${dll}")
            endforeach()
        endif()
    ]])
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qt_ravlin_gui)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} (Qt ${QT_RAVLIN_QT_MAJOR}, 64-bit Windows)")
set(CPACK_PACKAGE_FILE_NAME "qt_ravlin_gui-${PROJECT_VERSION}-qt${QT_RAVLIN_QT_MAJOR}-windows-x86_64")
# One folder of the package's name inside the zip.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
