# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Build settings shared by every target of the project. They are applied per
# target so that nothing leaks into a parent project that adds us as a
# subdirectory.

include(CheckCXXCompilerFlag)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    check_cxx_compiler_flag(-mtls-dialect=gnu2 QT_RAVLIN_TLS_DESCRIPTORS)
endif()

# Warnings, strict Qt defines and the optional sanitizers.
function(qt_ravlin_setup_target target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
        if(QT_RAVLIN_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
        if(QT_RAVLIN_SANITIZE)
            # float-cast-overflow is not part of GCC's "undefined" group; it
            # catches NaN or out-of-range doubles converted to integers.
            target_compile_options(${target} PRIVATE
                -fsanitize=address,undefined,float-cast-overflow
                -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
            target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(QT_RAVLIN_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII
        QT_NO_KEYWORDS
        QT_USE_QSTRINGBUILDER
        QT_NO_FOREACH
        QT_STRICT_ITERATORS)
endfunction()

# A shared library of ours: hidden visibility, no undefined symbols, version.
function(qt_ravlin_setup_library target)
    qt_ravlin_setup_target(${target})
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
        # Less for the dynamic loader at every start: calls inside the library
        # bound at link time, no libraries it does not use, the GNU hash table
        # only, and the relative relocations packed.
        target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--as-needed -Wl,-Bsymbolic-functions
            -Wl,--hash-style=gnu -Wl,-z,pack-relative-relocs)
        # The C++ library's template instances stay local (see the map).
        set(map "${PROJECT_SOURCE_DIR}/cmake/QtRavlinLocalStd.map")
        target_link_options(${target} PRIVATE "-Wl,--version-script=${map}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
    endif()
    # Installed, our libraries find each other beside themselves, wherever
    # the tree is installed or moved to; in a system folder the loader finds
    # them anyway.
    if(QT_RAVLIN_SYSTEM_LIBDIR)
    elseif(APPLE)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "@loader_path")
    elseif(UNIX)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
        # The same in the build tree, where both libraries are built into one
        # folder: a build run path that differs from the installed one gets an
        # empty entry appended, which the loader takes for the current
        # directory, so every program started from the build tree would look
        # for its libraries wherever it was started.
        set_target_properties(${target} PROPERTIES
            BUILD_WITH_INSTALL_RPATH ON
            LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/library")
    endif()
    # qt_ravlin_gui.dll with every compiler, not MinGW's libqt_ravlin_gui.dll;
    # the import library keeps its usual name.
    if(WIN32)
        set_target_properties(${target} PROPERTIES PREFIX "")
    endif()
endfunction()

# An internal static library that is linked into one of our shared libraries
# (and into tests): position independent and hidden, so none of it is exported.
function(qt_ravlin_setup_internal target)
    qt_ravlin_setup_target(${target})
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    # Thread-local data reached through TLS descriptors: the loader resolves
    # them itself, so the library needs no symbol of the loader and the loader
    # does not join the libraries searched early for every symbol.
    if(QT_RAVLIN_TLS_DESCRIPTORS)
        target_compile_options(${target} PRIVATE -mtls-dialect=gnu2)
    endif()
endfunction()

# qt_ravlin_public_headers(<target> <include-subdir> <header>...)
#
# Declares installed headers of <target>. Clients include them as
# <include-subdir/header.h>; inside the build tree the same include form works
# through small forwarding headers under ${PROJECT_BINARY_DIR}/include.
function(qt_ravlin_public_headers target subdir)
    foreach(header IN LISTS ARGN)
        get_filename_component(absolute "${header}" ABSOLUTE)
        get_filename_component(name "${header}" NAME)
        set(forward "${PROJECT_BINARY_DIR}/include/${subdir}/${name}")
        file(WRITE "${forward}.in" "#include \"${absolute}\"\n")
        configure_file("${forward}.in" "${forward}" COPYONLY)
        set_property(TARGET ${target} APPEND PROPERTY QT_RAVLIN_PUBLIC_HEADERS "${absolute}")
        target_sources(${target} PRIVATE "${absolute}")
    endforeach()
endfunction()
