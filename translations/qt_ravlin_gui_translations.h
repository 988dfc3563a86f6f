// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QT_RAVLIN_GUI_TRANSLATIONS_H
#define QT_RAVLIN_GUI_QT_RAVLIN_GUI_TRANSLATIONS_H

/**
 * @file
 * Loading the library's own translations.
 */

#include <qt_ravlin_gui/qt_ravlin_gui.h>

#include <QtCore/QLocale>

/** Functions of the library that belong to no class. */
namespace QtRavlin {

/**
 * Installs the translation of the texts of qt_ravlin_gui and qt_ravlin_core
 * (the Undo and Redo action texts, numbered page titles, the messages of
 * failed undo steps) for @p locale on the application.
 *
 * The translations are built into the library as the resources
 * ":/qt_ravlin_gui/translations/qt_ravlin_gui_<lang>.qm"; the locale's user
 * interface languages are tried in order, each also without its country (so
 * "de_AT" finds "de"). The translator found is installed on the application
 * object, which owns it. A later call replaces the translator of an earlier
 * one, also when it finds none, so the texts can follow a change of language.
 * Texts made before the call keep their language.
 *
 * Without an application object the call warns and does nothing.
 *
 * @param locale the language to translate to; the default locale if omitted.
 * @return whether a translation for @p locale was found and installed. There
 * is none for English, the language of the source texts.
 */
QT_RAVLIN_GUI_EXPORT bool installTranslations(const QLocale &locale = QLocale());

} // namespace QtRavlin

#endif
