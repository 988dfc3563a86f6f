# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The library (LIBRARY) does not link libwayland-client; the module (MODULE)
# that it loads on Wayland does, lies where the library looks for it (the
# folder FOLDER beside the library) and exports the two entry points.
find_program(READELF NAMES readelf)
if(NOT READELF)
    message("skipped: readelf is not installed (binutils)")
    return()
endif()
function(dynamic file variable)
    execute_process(COMMAND "${READELF}" --dynamic --dyn-syms --wide "${file}" RESULT_VARIABLE result
        OUTPUT_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf failed on ${file}")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

dynamic("${LIBRARY}" library)
if(library MATCHES "NEEDED[^\n]*libwayland")
    message(FATAL_ERROR "${LIBRARY} links Wayland's libraries at load time:\n${library}")
endif()
get_filename_component(library_dir "${LIBRARY}" DIRECTORY)
get_filename_component(module_dir "${MODULE}" DIRECTORY)
if(NOT module_dir STREQUAL "${library_dir}/${FOLDER}")
    message(FATAL_ERROR "the module is in ${module_dir}, the library looks in ${library_dir}/${FOLDER}")
endif()
dynamic("${MODULE}" module)
foreach(pattern "NEEDED[^\n]*libwayland-client\\.so" " DEFAULT +[0-9]+ qt_ravlin_xdgactivation_request_token\n"
        " DEFAULT +[0-9]+ qt_ravlin_xdgactivation_activate\n")
    if(NOT module MATCHES "${pattern}")
        message(FATAL_ERROR "${MODULE} lacks ${pattern}:\n${module}")
    endif()
endforeach()
