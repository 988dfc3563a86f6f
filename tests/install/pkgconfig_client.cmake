# Builds the widgets client with nothing but the compiler and what pkg-config
# says about the moved tree, then runs it.
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

find_program(pkg_config NAMES pkg-config pkgconf)
if(NOT pkg_config)
    message("SKIP: pkg-config is not installed")
    return()
endif()

set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
function(pkg_config_query variable)
    execute_process(COMMAND "${pkg_config}" ${ARGN} qt_ravlin_gui
        RESULT_VARIABLE result OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config ${ARGN} qt_ravlin_gui failed (${result})")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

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
file(REMOVE_RECURSE "${CLIENT_BINARY}")
file(MAKE_DIRECTORY "${CLIENT_BINARY}")
set(client "${CLIENT_BINARY}/widgets_client")
run("${CXX}" -std=c++17 ${client_flags} "-DRAVLIN_EXPECTED_VERSION=\"${VERSION}\""
    "-DRAVLIN_EXPECTED_LIBDIR=\"${PREFIX}/${LIBDIR}\"" "${CLIENT_SOURCE}/main.cpp" ${flags} -o "${client}")
run("${client}")
