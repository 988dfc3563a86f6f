# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Cross build for 64-bit Windows with Debian's mingw-w64 posix-thread
# compilers. The Windows Qt comes through CMAKE_PREFIX_PATH; programs built
# here run under Wine when it is installed (tests through CTest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QT_RAVLIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QT_RAVLIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QT_RAVLIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QT_RAVLIN_MINGW_TRIPLE}-windres)

# Headers and libraries of the target only; packages (Qt, an installed
# qt_ravlin_gui) also under the prefixes the caller names.
set(CMAKE_FIND_ROOT_PATH /usr/${QT_RAVLIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Optimised builds are stripped as they are linked.
foreach(type RELEASE MINSIZEREL)
    set(CMAKE_EXE_LINKER_FLAGS_${type}_INIT -s)
    set(CMAKE_SHARED_LINKER_FLAGS_${type}_INIT -s)
    set(CMAKE_MODULE_LINKER_FLAGS_${type}_INIT -s)
endforeach()

# A cross-built Qt 6 runs the build machine's Qt 6 tools (moc, rcc, uic):
# QT_HOST_PATH names that Qt, here the system's, whose CMake packages Debian
# keeps in its multiarch folder.
if(NOT QT_HOST_PATH)
    file(GLOB host_qt6_tools LIST_DIRECTORIES true /usr/lib/*-linux-gnu*/cmake/Qt6CoreTools)
    if(host_qt6_tools)
        list(GET host_qt6_tools 0 host_qt6_tools)
        get_filename_component(QT_HOST_PATH_CMAKE_DIR "${host_qt6_tools}" DIRECTORY)
        set(QT_HOST_PATH /usr)
    endif()
endif()

find_program(QT_RAVLIN_WINE wine)
if(QT_RAVLIN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QT_RAVLIN_WINE}")
endif()
