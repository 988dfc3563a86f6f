# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Bringing the running window to the front with the launch's proof of the
# user's action: Windows needs nothing beyond Qt; on the free desktops the
# activation speaks to Qt's X11 and Wayland platforms through Qt's platform
# interface, xcb ends startup notifications, and xdg_activation_v1 (generated
# from wayland-protocols) gives Qt 5 on Wayland what its platform lacks and
# lets a launch ask for a token (in a module loaded on Wayland only). What is
# missing is left out, and said so.
set(dir "${CMAKE_CURRENT_LIST_DIR}")
target_sources(qt_ravlin_gui PRIVATE "${dir}/qtwindowactivation_p.h")
if(WIN32)
    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtwindowactivation_qtonly.cpp")
    return()
endif()
qt_ravlin_gui_private_found(gui_private)
if(NOT gui_private)
    message(STATUS "Qt's private Gui headers not found: windows come to the front only as far as Qt alone "
                   "manages (no activation proof from a launch)")
    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtwindowactivation_qtonly.cpp")
    return()
endif()
# Only the platform interface's header: the library calls nothing of Qt's
# that is not exported as public interface.
target_include_directories(qt_ravlin_gui PRIVATE
    $<TARGET_PROPERTY:${QT_RAVLIN_QT}::GuiPrivate,INTERFACE_INCLUDE_DIRECTORIES>)
target_sources(qt_ravlin_gui PRIVATE
    "${dir}/qtdesktopactivation_p.h"
    "${dir}/qtwindowactivation_unix.cpp"
    "${dir}/qtx11activation_x11.cpp"
    "${dir}/qtwaylandactivation_wayland.cpp")

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(QT_RAVLIN_XCB QUIET IMPORTED_TARGET GLOBAL xcb)
    pkg_check_modules(QT_RAVLIN_WAYLAND QUIET IMPORTED_TARGET GLOBAL wayland-client)
    pkg_check_modules(QT_RAVLIN_WAYLAND_PROTOCOLS QUIET wayland-protocols)
    pkg_check_modules(QT_RAVLIN_WAYLAND_SCANNER QUIET wayland-scanner)
endif()

if(QT_RAVLIN_XCB_FOUND)
    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtstartupnotification_x11.cpp")
    target_link_libraries(qt_ravlin_gui PRIVATE PkgConfig::QT_RAVLIN_XCB)
else()
    message(STATUS "xcb development files not found (libxcb1-dev): the running instance does not end a "
                   "launcher's startup notification")
    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtstartupnotification_none.cpp")
endif()

set(protocol "")
if(QT_RAVLIN_WAYLAND_FOUND AND QT_RAVLIN_WAYLAND_PROTOCOLS_FOUND AND QT_RAVLIN_WAYLAND_SCANNER_FOUND)
    pkg_get_variable(protocols_dir wayland-protocols pkgdatadir)
    pkg_get_variable(wayland_scanner wayland-scanner wayland_scanner)
    set(protocol "${protocols_dir}/staging/xdg-activation/xdg-activation-v1.xml")
endif()
if(protocol AND EXISTS "${protocol}" AND wayland_scanner)
    enable_language(C)
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/wayland")
    file(MAKE_DIRECTORY "${generated}")
    add_custom_command(OUTPUT "${generated}/xdg-activation-v1-client-protocol.h"
        COMMAND "${wayland_scanner}" client-header "${protocol}" "${generated}/xdg-activation-v1-client-protocol.h"
        DEPENDS "${protocol}" VERBATIM)
    add_custom_command(OUTPUT "${generated}/xdg-activation-v1-protocol.c"
        COMMAND "${wayland_scanner}" private-code "${protocol}" "${generated}/xdg-activation-v1-protocol.c"
        DEPENDS "${protocol}" VERBATIM)
    # Generated in this folder, so built here: a static part of the module
    # below, and of the test helper that asks for tokens itself.
    add_library(qt_ravlin_xdgactivation STATIC
        "${dir}/qtxdgactivation_wayland.cpp"
        "${generated}/xdg-activation-v1-client-protocol.h"
        "${generated}/xdg-activation-v1-protocol.c")
    qt_ravlin_setup_internal(qt_ravlin_xdgactivation)
    set_target_properties(qt_ravlin_xdgactivation PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_include_directories(qt_ravlin_xdgactivation PRIVATE "${generated}" "${dir}"
        $<TARGET_PROPERTY:${QT_RAVLIN_QT}::GuiPrivate,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(qt_ravlin_xdgactivation PRIVATE ${QT_RAVLIN_QT}::Gui PkgConfig::QT_RAVLIN_WAYLAND)

    # The module that alone links libwayland-client: the library loads it on
    # a Wayland platform only, from the folder named after the library beside
    # itself, so that no other launch pays for finding Wayland's libraries.
    # In the build tree it is put where the same rule finds it.
    set(module_dir "${QT_RAVLIN_GUI_NAME}")
    set(module_name "${QT_RAVLIN_PREFIX}_ravlin_xdgactivation")
    get_target_property(library_dir qt_ravlin_gui LIBRARY_OUTPUT_DIRECTORY)
    if(NOT library_dir)
        get_target_property(library_dir qt_ravlin_gui BINARY_DIR)
    endif()
    add_library(qt_ravlin_xdgactivation_module MODULE "${dir}/qtxdgactivation_entry.cpp"
        "${dir}/qtxdgactivationmodule_p.h")
    qt_ravlin_setup_internal(qt_ravlin_xdgactivation_module)
    set_target_properties(qt_ravlin_xdgactivation_module PROPERTIES
        AUTOMOC OFF AUTORCC OFF AUTOUIC OFF
        PREFIX "" OUTPUT_NAME "${module_name}"
        LIBRARY_OUTPUT_DIRECTORY "${library_dir}/${module_dir}")
    target_link_options(qt_ravlin_xdgactivation_module PRIVATE -Wl,--no-undefined -Wl,-O1 -Wl,--as-needed)
    target_include_directories(qt_ravlin_xdgactivation_module PRIVATE "${dir}")
    target_link_libraries(qt_ravlin_xdgactivation_module PRIVATE qt_ravlin_xdgactivation ${QT_RAVLIN_QT}::Gui)
    install(TARGETS qt_ravlin_xdgactivation_module
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/${module_dir}" COMPONENT runtime)

    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtxdgactivation_module.cpp" "${dir}/qtxdgactivationmodule_p.h")
    target_compile_definitions(qt_ravlin_gui PRIVATE
        "QT_RAVLIN_XDGACTIVATION_MODULE=\"${module_dir}/${module_name}${CMAKE_SHARED_MODULE_SUFFIX}\"")
    target_link_libraries(qt_ravlin_gui PRIVATE ${CMAKE_DL_LIBS})
    add_dependencies(qt_ravlin_gui qt_ravlin_xdgactivation_module)
    message(STATUS "Wayland activation: xdg_activation_v1 from ${protocol}")
else()
    message(STATUS "Wayland development files not found (libwayland-dev, wayland-protocols): on Wayland, "
                   "Qt 5 cannot bring the running window to the front and a launch without a token asks "
                   "for none")
    target_sources(qt_ravlin_gui PRIVATE "${dir}/qtxdgactivation_none.cpp")
endif()
