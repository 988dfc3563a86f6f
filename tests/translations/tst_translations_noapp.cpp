// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>

#include <QtTest/QtTest>

// Without an application object there is nothing to install a translator on.
// A program of its own, since every other test has its application.
class tst_TranslationsWithoutApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installTranslationsWarnsAndFails()
    {
        QTest::ignoreMessage(QtWarningMsg, "QtRavlin::installTranslations(): there is no application object");
        QVERIFY(!QtRavlin::installTranslations(QLocale(QStringLiteral("de_DE"))));
    }
};

QTEST_APPLESS_MAIN(tst_TranslationsWithoutApplication)

#include "tst_translations_noapp.moc"
