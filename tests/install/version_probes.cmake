# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# find_package() takes the installed package for the versions it is
# compatible with (the same major version, no newer than installed) and
# refuses the others.
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
math(EXPR next_major "${major} + 1")
math(EXPR next_minor "${minor} + 1")
set(accepted "${major}" "${major}.0" "${major}.${minor}" "${VERSION}")
set(refused "${next_major}.0" "${major}.${next_minor}")
if(major GREATER 0)
    math(EXPR previous_major "${major} - 1")
    list(APPEND refused "${previous_major}.0")
endif()

foreach(requested IN LISTS accepted refused)
    set(binary "${PROBE_BINARY}/${requested}")
    file(REMOVE_RECURSE "${binary}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S "${PROBE_SOURCE}" -B "${binary}" -G "${GENERATOR}"
        "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        "-DRAVLIN_PACKAGE=${PACKAGE_NAME}" "-DREQUESTED=${requested}" "-DEXPECTED_VERSION=${VERSION}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(requested IN_LIST accepted AND NOT result EQUAL 0)
        message(FATAL_ERROR "version ${requested} refused:\n${output}")
    elseif(requested IN_LIST refused AND (result EQUAL 0 OR NOT output MATCHES "compatible with requested version"))
        message(FATAL_ERROR "version ${requested} not refused for its version, though ${VERSION} is installed:\n${output}")
    endif()
endforeach()
