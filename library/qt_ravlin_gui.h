// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QT_RAVLIN_GUI_H
#define QT_RAVLIN_GUI_QT_RAVLIN_GUI_H

/**
 * @file
 * The frame of the library: the version query and the two option-name
 * constants, with the export macro. The class headers need only the macro and
 * include qt_ravlin_gui_export.h alone.
 */

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <string>

extern "C" {

/**
 * @return the address of the library's 8-byte version record. The address is
 * never null and is the same on every call; the record is read-only. In this
 * build all eight bytes are zero. The call has no side effects.
 */
QT_RAVLIN_GUI_EXPORT const void *GetDLLVersion_qt_ravlin();
}

/** The bare name of the command-line option "multi" (5 characters). */
QT_RAVLIN_GUI_EXPORT extern const std::string OPTNAME_MULTI;

/** The option with its prefix: "--" followed by OPTNAME_MULTI (7 characters). */
QT_RAVLIN_GUI_EXPORT extern const std::string OPT_MULTI;

#endif
