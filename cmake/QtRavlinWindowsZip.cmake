# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The Windows zip: `cpack -G ZIP` in a Windows build tree configured with
# QT_RAVLIN_WINDOWS_ZIP=ON, which `./run package --windows` does. Unpacked
# anywhere it holds what the installed tree holds (the two DLLs in bin/, their
# import libraries in lib/, the headers, the CMake package, the translations),
# and the gallery with everything it needs on a Windows machine with nothing
# installed: Qt's DLLs and the compiler's runtime DLLs in bin/, Qt's plugins
# in plugins/, Qt's translations in translations/, fonts for the offscreen
# platform in lib/fonts/, each where Qt looks for it relative to its own DLLs
# (so that a program anywhere with bin/ on PATH finds them too), and the
# licences of all that (THIRD-PARTY.txt, licenses/).
#
# Without the option a Windows install holds the libraries alone: whoever
# builds against a Qt of their own ships that Qt's DLLs themselves.

option(QT_RAVLIN_WINDOWS_ZIP "Windows: also install the gallery and the Qt and compiler DLLs it needs (for the zip)" OFF)

if(QT_RAVLIN_WINDOWS_ZIP)
    if(NOT TARGET ravlin-gallery)
        message(FATAL_ERROR "QT_RAVLIN_WINDOWS_ZIP needs the gallery: configure with QT_RAVLIN_BUILD_EXAMPLES=ON")
    endif()
    install(TARGETS ravlin-gallery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    get_filename_component(qt_prefix "${${QT_RAVLIN_QT}_DIR}/../../.." ABSOLUTE)

    set(qt_dlls "")
    foreach(module Core Gui Widgets Network)
        list(APPEND qt_dlls "$<TARGET_FILE:${QT_RAVLIN_QT}::${module}>")
    endforeach()
    # The compiler's runtime, as the libraries and Qt were linked against it.
    set(runtime_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    set(runtime_paths "")
    foreach(dll IN LISTS runtime_dlls)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(path "${path}" REALPATH)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "the compiler's ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name)")
        endif()
        list(APPEND runtime_paths "${path}")
    endforeach()
    install(FILES ${qt_dlls} ${runtime_paths} DESTINATION ${CMAKE_INSTALL_BINDIR})

    # qwindows for the desktop, qoffscreen for runs without one (tests, CI);
    # the style; GIF, ICO and JPEG images for the programs run with these DLLs.
    set(qt_plugins "")
    foreach(plugin platforms:QWindowsIntegrationPlugin platforms:QOffscreenIntegrationPlugin
            styles:QWindowsVistaStylePlugin imageformats:QGifPlugin imageformats:QICOPlugin imageformats:QJpegPlugin)
        string(REPLACE ":" ";" plugin "${plugin}")
        list(GET plugin 0 folder)
        list(GET plugin 1 name)
        if(NOT TARGET ${QT_RAVLIN_QT}::${name})
            message(FATAL_ERROR "the Windows Qt has no ${name}")
        endif()
        install(FILES "$<TARGET_FILE:${QT_RAVLIN_QT}::${name}>" DESTINATION plugins/${folder})
        list(APPEND qt_plugins "plugins/${folder}/$<TARGET_FILE_NAME:${QT_RAVLIN_QT}::${name}>")
    endforeach()

    # Qt's own texts in the gallery's languages.
    set(qt_translations "")
    foreach(language de fr)
        set(qm "${qt_prefix}/translations/qtbase_${language}.qm")
        if(NOT EXISTS "${qm}")
            message(FATAL_ERROR "the Windows Qt has no ${qm} (./run copies the build machine's into its own)")
        endif()
        list(APPEND qt_translations "${qm}")
    endforeach()
    install(FILES ${qt_translations} DESTINATION translations)

    # The offscreen platform draws text only with the fonts in lib/fonts.
    set(QT_RAVLIN_WINDOWS_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
        "Windows zip: the folder of the DejaVu fonts for the offscreen platform")
    set(fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf)
    list(TRANSFORM fonts PREPEND "${QT_RAVLIN_WINDOWS_FONT_DIR}/" OUTPUT_VARIABLE font_paths)
    install(FILES ${font_paths} DESTINATION lib/fonts)

    # The gallery and every program of one's own put into bin/ take the
    # folders above from here (Qt would take bin/ for its prefix when its
    # DLLs lie beside the program).
    file(WRITE "${PROJECT_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = ..\n")
    install(FILES "${PROJECT_BINARY_DIR}/qt.conf" DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${PROJECT_SOURCE_DIR}/cmake/windows/README-windows.txt" "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION .)
    include(cmake/QtRavlinWindowsLicences.cmake)

    # The compiler's runtime DLLs and some of Qt's come with debugging
    # information; a stripping install (cpack, cmake --install --strip)
    # drops it from every DLL that it copies as a file.
    install(CODE "set(qt_ravlin_strip \"${CMAKE_STRIP}\")\nset(qt_ravlin_bindir \"${CMAKE_INSTALL_BINDIR}\")")
    install(CODE [[
        if(CMAKE_INSTALL_DO_STRIP)
            file(GLOB_RECURSE dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${qt_ravlin_bindir}/*.dll"
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/plugins/*.dll")
            foreach(dll IN LISTS dlls)
                execute_process(COMMAND "${qt_ravlin_strip}" --strip-unneeded "${dll}")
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
