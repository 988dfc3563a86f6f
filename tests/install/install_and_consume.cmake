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
               qt_ravlin_gui/multipagewidget.h qt_ravlin_gui/qt_ravlin_gui_translations.h
               qt_ravlin_core/qtundostack.h qt_ravlin_core/qtundocommand.h qt_ravlin_core/comfailureinfo.h
               qt_ravlin_core/qt_ravlin_core_export.h)
    if(NOT EXISTS "${PREFIX}/include/${header}")
        message(FATAL_ERROR "public header not installed: ${header}")
    endif()
endforeach()

foreach(file IN ITEMS "${TRANSLATION}" "${DESIGNER_PLUGIN}")
    if(file AND NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The pkg-config file names both libraries.
file(GLOB pcfile "${PREFIX}/lib*/pkgconfig/qt_ravlin_gui.pc" "${PREFIX}/lib/*/pkgconfig/qt_ravlin_gui.pc")
if(NOT pcfile)
    message(FATAL_ERROR "pkg-config file not installed")
endif()
file(READ "${pcfile}" pc)
if(NOT pc MATCHES "-lqt_ravlin_gui" OR NOT pc MATCHES "-lqt_ravlin_core")
    message(FATAL_ERROR "pkg-config file does not name the libraries: ${pc}")
endif()

run(${CMAKE_COMMAND} -S "${CLIENT_SOURCE}" -B "${CLIENT_BINARY}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_CXX_FLAGS=${CLIENT_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CLIENT_FLAGS}" -DCMAKE_BUILD_TYPE=Debug)
run(${CMAKE_COMMAND} --build "${CLIENT_BINARY}" ${config_args})
set(ENV{QT_QPA_PLATFORM} offscreen)
run(${CMAKE_COMMAND} -E chdir "${CLIENT_BINARY}" ctest --output-on-failure ${config_args})
