// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The gallery in other languages: a window made after the translations are
// installed reads them, the library's texts included, and a launch with
// --lang, or in a system language, prints its help in that language.
#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QProcess>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>

class tst_GalleryTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowReadsTheLanguage_data();
    void windowReadsTheLanguage();
    void helpIsInTheLanguage_data();
    void helpIsInTheLanguage();
};

void tst_GalleryTranslations::init()
{
    if (!GALLERY_TRANSLATED)
        QSKIP("built without the Qt Linguist tools, so without translations");
}

void tst_GalleryTranslations::cleanup()
{
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryTranslations::windowReadsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<QString>("undo");

    QTest::addRow("German") << "de" << true
                            << QStringList { QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                                   QStringLiteral("&Ansicht"), QStringLiteral("&Hilfe") }
                            << QStringLiteral("Farbdreieck") << QStringLiteral("Rückgängig Farbe #2a7fd4");
    QTest::addRow("Austrian German, by its language")
        << "de_AT" << true
        << QStringList { QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Ansicht"),
               QStringLiteral("&Hilfe") }
        << QStringLiteral("Farbdreieck") << QStringLiteral("Rückgängig Farbe #2a7fd4");
    QTest::addRow("French") << "fr" << true
                            << QStringList { QStringLiteral("&Fichier"), QStringLiteral("&Édition"),
                                   QStringLiteral("&Affichage"), QStringLiteral("Ai&de") }
                            << QStringLiteral("Triangle des couleurs") << QStringLiteral("Annuler couleur #2a7fd4");
    QTest::addRow("a language without translation")
        << "ja" << false
        << QStringList { QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
               QStringLiteral("&Help") }
        << QStringLiteral("Colour triangle") << QStringLiteral("Undo colour #2a7fd4");
}

void tst_GalleryTranslations::windowReadsTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QStringList, menus);
    QFETCH(QString, firstPage);
    QFETCH(QString, undo);

    QCOMPARE(installGalleryTranslations(QLocale(locale)), found);
    GalleryWindow *window = openGallery();
    QVERIFY(window);
    QStringList titles;
    for (const QAction *menu : window->menuBar()->actions())
        titles << menu->text();
    QLineEdit *field = window->trianglePage()->colorField();
    QTest::keyClicks(field, QStringLiteral("#2a7fd4"));
    QTest::keyClick(field, Qt::Key_Return);
    const QString pageTitle = window->pages()->widget(TrianglePageIndex)->windowTitle();
    const QString undoText = window->undoAction()->text();
    closeGallery(window);

    QCOMPARE(titles, menus);
    QCOMPARE(pageTitle, firstPage);
    QCOMPARE(undoText, undo);
}

void tst_GalleryTranslations::helpIsInTheLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<QString>("option");

    const QString help = QStringLiteral("--help");
    const QString lang = QStringLiteral("--lang");
    QTest::addRow("--lang de") << QStringList { lang, QStringLiteral("de"), help } << "C"
                               << QStringLiteral("--lang <Sprache>");
    QTest::addRow("--lang after --help") << QStringList { help, lang, QStringLiteral("fr") } << "C"
                                         << QStringLiteral("--lang <langue>");
    QTest::addRow("--lang over the system's")
        << QStringList { lang, QStringLiteral("fr"), help } << "de_DE.UTF-8" << QStringLiteral("--lang <langue>");
    QTest::addRow("the system's") << QStringList { help } << "de_DE.UTF-8" << QStringLiteral("--lang <Sprache>");
    QTest::addRow("no such language") << QStringList { lang, QStringLiteral("xx_YY"), help } << "de_DE.UTF-8"
                                      << QStringLiteral("--lang <language>");
}

void tst_GalleryTranslations::helpIsInTheLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, systemLanguage);
    QFETCH(QString, option);
#ifdef Q_OS_WIN
    // There the system's language is the user's setting, not LANG.
    if (systemLanguage != QLatin1String("C"))
        QSKIP("the system's language comes from the user's settings, not from LANG");
#endif

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LANG"), systemLanguage);
    QProcess launch;
    launch.setProcessEnvironment(environment);
    launch.start(QStringLiteral(GALLERY_EXECUTABLE), arguments);
    QVERIFY(launch.waitForFinished(30000));
    const QString out = QString::fromUtf8(launch.readAllStandardOutput());
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.exitCode(), 0);
    QVERIFY2(out.contains(option), qPrintable(out));
}

QT_RAVLIN_TEST_MAIN(tst_GalleryTranslations)
#include "tst_gallerytranslations.moc"
