# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Shared by the install test scripts, which run as CTest scripts (cmake -P).
cmake_minimum_required(VERSION 3.16)

# Runs a command; any exit status but 0 fails the test.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}")
    endif()
endfunction()

# Nothing in the environment may lead the loader or the build to the tree.
unset(ENV{LD_LIBRARY_PATH})
unset(ENV{CMAKE_PREFIX_PATH})
unset(ENV{PKG_CONFIG_PATH})
set(ENV{QT_QPA_PLATFORM} offscreen)

# The names the build for QT_MAJOR installs under: the Qt 6 build carries
# the major version in every name that the Qt 5 build has too.
if(NOT QT_MAJOR OR QT_MAJOR STREQUAL "5")
    set(PACKAGE_NAME qt_ravlin_gui)
    set(INCLUDE_SUBDIR include)
else()
    set(PACKAGE_NAME qt${QT_MAJOR}_ravlin_gui)
    set(INCLUDE_SUBDIR include/qt${QT_MAJOR})
endif()

set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()

# Configures, builds and runs the tests of a client project that sees the
# installed tree under PREFIX and nothing else of ours.
function(build_and_run_client source binary)
    file(REMOVE_RECURSE "${binary}")
    # A cross build's client is built with the same toolchain, against the
    # same Qt, and loads the installed DLLs from the prefix; Wine takes its
    # search path and the QT_ variables under names of its own.
    set(prefixes "${PREFIX}")
    set(client_args "")
    if(TOOLCHAIN_FILE)
        string(REPLACE "|" ";" qt_prefixes "${QT_PREFIXES}")
        list(APPEND prefixes ${qt_prefixes})
        set(client_args "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
    endif()
    string(REPLACE ";" "\\;" prefixes "${prefixes}")
    if(IMPORT_LIBRARIES AND CMAKE_HOST_WIN32)
        set(ENV{PATH} "${PREFIX}/bin;$ENV{PATH}")
    elseif(IMPORT_LIBRARIES)
        string(REPLACE "/" "\\" wine_bin "Z:${PREFIX}/bin")
        set(ENV{WINEPATH} "${wine_bin};$ENV{WINEPATH}")
        set(ENV{WINEQT_QPA_PLATFORM} offscreen)
    endif()
    run(${CMAKE_COMMAND} -S "${source}" -B "${binary}" -G "${GENERATOR}" ${client_args}
        "-DCMAKE_PREFIX_PATH=${prefixes}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        "-DCMAKE_CXX_FLAGS=${CLIENT_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CLIENT_FLAGS}" -DCMAKE_BUILD_TYPE=Debug
        "-DRAVLIN_PACKAGE=${PACKAGE_NAME}"
        "-DEXPECTED_VERSION=${VERSION}" "-DEXPECTED_LIBDIR=${PREFIX}/${LIBDIR}" ${ARGN})
    run(${CMAKE_COMMAND} --build "${binary}" ${config_args})
    run(${CMAKE_COMMAND} -E chdir "${binary}" ctest --output-on-failure ${config_args})
endfunction()

# Runs pkg-config on our package and stores what it prints.
function(pkg_config_query variable)
    execute_process(COMMAND "${PKG_CONFIG}" ${ARGN} ${PACKAGE_NAME}
        RESULT_VARIABLE result OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config ${ARGN} ${PACKAGE_NAME} failed (${result})")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# Builds the widgets client in <source> with nothing but the compiler (CXX)
# and what pkg-config (PKG_CONFIG) says about the tree under PREFIX, then
# runs it.
function(build_and_run_pkgconfig_client source binary)
    set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
    pkg_config_query(version --modversion)
    if(NOT version STREQUAL VERSION)
        message(FATAL_ERROR "pkg-config reports version ${version}, expected ${VERSION}")
    endif()
    pkg_config_query(includedir --variable=includedir)
    if(NOT EXISTS "${includedir}/qt_ravlin_gui/qtcolortriangle.h")
        message(FATAL_ERROR "pkg-config's includedir ${includedir} does not hold the headers")
    endif()

    pkg_config_query(flags --cflags --libs)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    separate_arguments(client_flags UNIX_COMMAND "${CLIENT_FLAGS}")
    file(REMOVE_RECURSE "${binary}")
    file(MAKE_DIRECTORY "${binary}")
    # -fPIC is the client's own, as for any program built on Qt 5 through
    # pkg-config: Qt's headers demand it, Qt's pkg-config files do not add it.
    run("${CXX}" -std=c++17 -fPIC ${client_flags} "-DRAVLIN_EXPECTED_VERSION=\"${VERSION}\""
        "-DRAVLIN_EXPECTED_LIBDIR=\"${PREFIX}/${LIBDIR}\"" "${source}/main.cpp" ${flags}
        -o "${binary}/widgets_client")
    run("${binary}/widgets_client")
endfunction()
