# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# In a cross build the target's Qt brings no Linguist tools that run on the
# build machine, and none are needed from it: lrelease and lupdate work on
# text files, so the build machine's own Qt Linguist tools of the same major
# version make the same .qm files. They are looked for outside the target's
# root, in the build machine's Qt (QT_RAVLIN_HOST_LINGUIST_DIR names the
# folder of its LinguistTools CMake package, if it is elsewhere).
if(NOT CMAKE_CROSSCOMPILING OR TARGET ${QT_RAVLIN_QT}::lrelease)
    return()
endif()

set(QT_RAVLIN_HOST_LINGUIST_DIR "" CACHE PATH
    "Cross builds: the build machine's ${QT_RAVLIN_QT}LinguistTools CMake package folder")
set(host_linguist_dirs "")
if(QT_RAVLIN_HOST_LINGUIST_DIR)
    list(APPEND host_linguist_dirs "${QT_RAVLIN_HOST_LINGUIST_DIR}")
endif()
# Debian and its kin keep Qt's CMake packages under the multiarch folder.
find_program(QT_RAVLIN_DPKG_ARCHITECTURE dpkg-architecture NO_CMAKE_FIND_ROOT_PATH)
if(QT_RAVLIN_DPKG_ARCHITECTURE)
    execute_process(COMMAND "${QT_RAVLIN_DPKG_ARCHITECTURE}" -qDEB_BUILD_MULTIARCH
        OUTPUT_VARIABLE host_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(host_multiarch)
        list(APPEND host_linguist_dirs "/usr/lib/${host_multiarch}/cmake")
    endif()
endif()
list(APPEND host_linguist_dirs /usr/lib/cmake /usr/local/lib/cmake)

find_package(${QT_RAVLIN_QT}LinguistTools CONFIG QUIET
    PATHS ${host_linguist_dirs} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(TARGET ${QT_RAVLIN_QT}::lrelease)
    message(STATUS "Cross build: the translations are made with the build machine's ${${QT_RAVLIN_QT}LinguistTools_DIR}")
endif()
