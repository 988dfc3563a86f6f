// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The library's texts in the user's language, or in German when asked for
// with --german.
#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--german")))
        QtRavlin::installTranslations(QLocale(QStringLiteral("de_DE")));
    else
        QtRavlin::installTranslations();
    return 0;
}
