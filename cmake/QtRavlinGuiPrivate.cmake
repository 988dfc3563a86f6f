# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause

# qt_ravlin_gui_private_found(<variable>)
#
# Sets <variable> to ON when Qt's private Gui headers can be compiled against:
# the target <Qt>::GuiPrivate exists and its include folders hold the platform
# interface's header. Qt 6 defines the target with its public development
# files alone (Debian: qt6-base-dev), the headers come with the private ones
# (qt6-base-private-dev), so the target alone proves nothing.
function(qt_ravlin_gui_private_found variable)
    set(found OFF)
    if(TARGET ${QT_RAVLIN_QT}::GuiPrivate)
        get_target_property(dirs ${QT_RAVLIN_QT}::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
        if(NOT dirs)
            set(dirs "")
        endif()
        foreach(dir IN LISTS dirs)
            if(EXISTS "${dir}/QtGui/qpa/qplatformnativeinterface.h" OR EXISTS "${dir}/qpa/qplatformnativeinterface.h")
                set(found ON)
            endif()
        endforeach()
        get_property(told GLOBAL PROPERTY QT_RAVLIN_GUI_PRIVATE_TOLD)
        if(NOT found AND NOT told)
            set_property(GLOBAL PROPERTY QT_RAVLIN_GUI_PRIVATE_TOLD ON)
            message(STATUS "${QT_RAVLIN_QT}::GuiPrivate names no folder with qpa/qplatformnativeinterface.h "
                           "(Debian: qt${QT_RAVLIN_QT_MAJOR}-base-private-dev): built as without Qt's private "
                           "Gui headers, without the window activation of the desktops and the Wayland "
                           "activation module")
        endif()
    endif()
    set(${variable} ${found} PARENT_SCOPE)
endfunction()
