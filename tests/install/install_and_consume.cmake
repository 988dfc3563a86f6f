# Run as a CTest script: install, check the installed tree, build and run the client.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${CLIENT_BINARY}")
set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args})

# Only public headers are installed.
file(GLOB_RECURSE installed RELATIVE "${PREFIX}/include" "${PREFIX}/include/*")
foreach(header IN LISTS installed)
    if(header MATCHES "_p\\.h$|qtlocalpeer|qtlockedfile|qtsessionlookup|kernel")
        message(FATAL_ERROR "internal header installed: ${header}")
    endif()
endforeach()
foreach(header qt_ravlin_gui/qt_ravlin_gui.h qt_ravlin_gui/qt_ravlin_gui_export.h
               qt_ravlin_gui/qtsingleapplication.h qt_ravlin_gui/qtundomanager.h qt_ravlin_gui/comundomanager.h
               qt_ravlin_gui/qtcolortriangle.h qt_ravlin_gui/qcolorpicker.h qt_ravlin_gui/qcolorluminancepicker.h
               qt_ravlin_gui/multipagewidget.h
               qt_ravlin_core/qtundostack.h qt_ravlin_core/qtundocommand.h qt_ravlin_core/comfailureinfo.h
               qt_ravlin_core/qt_ravlin_core_export.h)
    if(NOT EXISTS "${PREFIX}/include/${header}")
        message(FATAL_ERROR "public header not installed: ${header}")
    endif()
endforeach()

# Windows: the DLLs in bin/ for the programs, the import libraries in lib/.
if(IMPORT_LIBRARIES)
    string(REPLACE "|" ";" import_libraries "${IMPORT_LIBRARIES}")
    list(TRANSFORM import_libraries PREPEND "lib/")
    foreach(file bin/qt_ravlin_gui.dll bin/qt_ravlin_core.dll ${import_libraries})
        if(NOT EXISTS "${PREFIX}/${file}")
            message(FATAL_ERROR "not installed: ${file}")
        endif()
    endforeach()
endif()

# The pkg-config file names both libraries.
file(GLOB pcfile "${PREFIX}/lib*/pkgconfig/qt_ravlin_gui.pc" "${PREFIX}/lib/*/pkgconfig/qt_ravlin_gui.pc")
if(NOT pcfile)
    message(FATAL_ERROR "pkg-config file not installed")
endif()
file(READ "${pcfile}" pc)
if(NOT pc MATCHES "-lqt_ravlin_gui" OR NOT pc MATCHES "-lqt_ravlin_core")
    message(FATAL_ERROR "pkg-config file does not name the libraries: ${pc}")
endif()

set(prefixes "${PREFIX}")
set(client_args "")
if(TOOLCHAIN_FILE)
    string(REPLACE "|" ";" qt_prefixes "${QT_PREFIXES}")
    list(APPEND prefixes ${qt_prefixes})
    set(client_args "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
endif()
string(REPLACE ";" "\\;" prefixes "${prefixes}")
run(${CMAKE_COMMAND} -S "${CLIENT_SOURCE}" -B "${CLIENT_BINARY}" -G "${GENERATOR}" ${client_args}
    "-DCMAKE_PREFIX_PATH=${prefixes}" "-DCMAKE_CXX_FLAGS=${CLIENT_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CLIENT_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
run(${CMAKE_COMMAND} --build "${CLIENT_BINARY}" ${config_args})
set(ENV{QT_QPA_PLATFORM} offscreen)
# The client loads the installed DLLs from the prefix; Wine takes its search
# path and the QT_ variables under names of its own.
if(IMPORT_LIBRARIES AND CMAKE_HOST_WIN32)
    set(ENV{PATH} "${PREFIX}/bin;$ENV{PATH}")
elseif(IMPORT_LIBRARIES)
    string(REPLACE "/" "\\" wine_bin "Z:${PREFIX}/bin")
    set(ENV{WINEPATH} "${wine_bin};$ENV{WINEPATH}")
    set(ENV{WINEQT_QPA_PLATFORM} offscreen)
endif()
run(${CMAKE_COMMAND} -E chdir "${CLIENT_BINARY}" ctest --output-on-failure ${config_args})
