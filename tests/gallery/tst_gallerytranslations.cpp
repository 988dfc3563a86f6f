// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The gallery in other languages: a window made after the translations are
// installed reads them, the library's and Qt's texts included, with the
// language's quotation marks and plural forms, and a launch with --lang, or
// in a system language, prints its help and its errors in that language.
#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "pagespage.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

namespace {

// Whether Qt's own translation of its texts into @p language is installed.
bool haveQtTranslation(const QString &language)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 has path() in place of Qt 5's location(); both give the folder where the Qt in use
    // keeps its translations.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    // For "de" this looks for qtbase_de.qm. It tells only that the file is there, not that it
    // loads.
    return QFileInfo::exists(folder + QStringLiteral("/qtbase_") + language + QStringLiteral(".qm"));
}

// French typography puts this space before a colon and inside the guillemets. It looks like a
// plain space in a failure message but does not compare equal to one.
const QChar NoBreakSpace(0x00a0);

} // namespace

// The tests work in two ways. Those for the window, the key names and the quotation marks install
// translations in this process and open a window here. Those for the help and the errors start the
// gallery's executable and read what it prints, since the choice of language at launch is what
// they test.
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
    void qtTextsAreInTheLanguage_data();
    void qtTextsAreInTheLanguage();
    void errorsAreInTheLanguage_data();
    void errorsAreInTheLanguage();
    void quotesAndPluralsFollowTheLanguage_data();
    void quotesAndPluralsFollowTheLanguage();
};

// A QSKIP here keeps the test function itself from running, so the tests can take the gallery's
// translations for granted.
void tst_GalleryTranslations::init()
{
    if (!GALLERY_TRANSLATED)
        QSKIP("built without the Qt Linguist tools, so without translations");
}

void tst_GalleryTranslations::cleanup()
{
    // Translations belong to the whole application. Going back to English after each row, a failed
    // one included, keeps one row's language out of the next.
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryTranslations::windowReadsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    // What installGalleryTranslations() must return: true for "de_AT", which is served by German,
    // and false for "ja", where the texts stay English.
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<QString>("undo");

    // The menu titles keep their ampersands, so a changed access key fails the test as a changed
    // word does. The undo text joins two translated parts, the action's word and the description
    // of the step.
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

// Sets the language, opens a window, makes one undo step and gathers the texts, leaving the
// comparisons to the end.
void tst_GalleryTranslations::windowReadsTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QStringList, menus);
    QFETCH(QString, firstPage);
    QFETCH(QString, undo);

    // Has to come before openGallery(), as the window takes its texts from the translations
    // installed when it is made.
    QCOMPARE(installGalleryTranslations(QLocale(locale)), found);
    GalleryWindow *window = openGallery();
    QVERIFY(window);
    QStringList titles;
    for (const QAction *menu : window->menuBar()->actions())
        titles << menu->text();
    QLineEdit *field = window->trianglePage()->colorField();
    // Typing a colour and pressing Return makes a step that can be undone, so the Undo action's
    // text then names it: "Undo colour #2a7fd4" in English.
    QTest::keyClicks(field, QStringLiteral("#2a7fd4"));
    QTest::keyClick(field, Qt::Key_Return);
    const QString pageTitle = window->pages()->widget(TrianglePageIndex)->windowTitle();
    const QString undoText = window->undoAction()->text();
    // QCOMPARE returns from the function when it fails. The texts are therefore copied first and
    // the window closed, so that a failure leaves no window open.
    closeGallery(window);

    QCOMPARE(titles, menus);
    QCOMPARE(pageTitle, firstPage);
    QCOMPARE(undoText, undo);
}

void tst_GalleryTranslations::helpIsInTheLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Goes into LANG for the launched process; "C" stands for a system without a language of its
    // own.
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<QString>("option");
    // The usage line's name for the arguments handed on.
    QTest::addColumn<QString>("handedOn");

    const QString help = QStringLiteral("--help");
    const QString lang = QStringLiteral("--lang");
    // The ellipsis is one character in the German and French texts, with a space before it in
    // German, while the English text has three full stops.
    const QString german = QStringLiteral("[Argumente \u2026]");
    const QString french = QStringLiteral("[arguments\u2026]");
    QTest::addRow("--lang de") << QStringList { lang, QStringLiteral("de"), help } << "C"
                               << QStringLiteral("--lang <Sprache>") << german;
    // Here --help comes first, so the language must be settled from the whole command line before
    // the help is printed.
    QTest::addRow("--lang after --help") << QStringList { help, lang, QStringLiteral("fr") } << "C"
                                         << QStringLiteral("--lang <langue>") << french;
    QTest::addRow("--lang over the system's") << QStringList { lang, QStringLiteral("fr"), help } << "de_DE.UTF-8"
                                              << QStringLiteral("--lang <langue>") << french;
    QTest::addRow("the system's") << QStringList { help } << "de_DE.UTF-8" << QStringLiteral("--lang <Sprache>")
                                  << german;
    // A language that is asked for but not found gives English, not the German of the system.
    QTest::addRow("no such language") << QStringList { lang, QStringLiteral("xx_YY"), help } << "de_DE.UTF-8"
                                      << QStringLiteral("--lang <language>") << QStringLiteral("[arguments...]");
}

void tst_GalleryTranslations::helpIsInTheLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, systemLanguage);
    QFETCH(QString, option);
    QFETCH(QString, handedOn);
#ifdef Q_OS_WIN
    // There the system's language is the user's setting, not LANG.
    if (systemLanguage != QLatin1String("C"))
        QSKIP("the system's language comes from the user's settings, not from LANG");
#endif

    // The child starts from this process's environment, with just the variables that decide the
    // platform and the language changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // These three take precedence over LANG. If one were left set on the machine that runs the
    // test, the row's systemLanguage would have no effect.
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
    const QString usage = out.section(QLatin1Char('\n'), 0, 0).trimmed();
#ifdef Q_OS_WIN
    // There a program writes its help in the system's code page, which the
    // ellipsis may not survive.
    QVERIFY2(usage.contains(handedOn.chopped(2)) && usage.endsWith(QLatin1Char(']')), qPrintable(usage));
#else
    QVERIFY2(usage.endsWith(handedOn), qPrintable(usage));
#endif
}

void tst_GalleryTranslations::qtTextsAreInTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    // One shortcut in three spellings: German translates both modifier keys, French only Shift.
    QTest::addColumn<QString>("redoKeys");
    QTest::addRow("German") << "de" << QStringLiteral("Strg+Umschalt+Z");
    QTest::addRow("French") << "fr" << QStringLiteral("Ctrl+Maj+Z");
    QTest::addRow("English") << "en" << QStringLiteral("Ctrl+Shift+Z");
}

// The key names that the Edit menu shows beside Undo and Redo are Qt's.
void tst_GalleryTranslations::qtTextsAreInTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, redoKeys);
    // English needs no file, being the language of Qt's source texts. The others would show
    // English key names without Qt's translation, whatever the gallery does.
    if (locale != QLatin1String("en") && !haveQtTranslation(locale))
        QSKIP("Qt's own translations are not installed (qttranslations5-l10n, qt6-translations-l10n)");

    installGalleryTranslations(QLocale(locale));
    GalleryWindow *window = openGallery();
    QVERIFY(window);
    // NativeText is the form that menus show, with translated key names. PortableText would read
    // Ctrl+Shift+Z in every language and prove nothing.
    const QString shown = window->redoAction()->shortcut().toString(QKeySequence::NativeText);
    closeGallery(window);
    QCOMPARE(shown, redoKeys);
}

void tst_GalleryTranslations::errorsAreInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("options");
    // The straight quotation marks are those of Qt's own translations, single in German and double
    // in French. The rule for the gallery's texts does not apply to them.
    QTest::addRow("German") << "de" << QStringLiteral("Unbekannte Option 'bogus'.") << QStringLiteral("Optionen:");
    QTest::addRow("French") << "fr" << QStringLiteral("Option inconnue \"bogus\".") << QStringLiteral("Options :");
}

// Qt's texts on the command line, from a process without a display.
void tst_GalleryTranslations::errorsAreInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, error);
    QFETCH(QString, options);
    // There is no exception for English as in the key name test, because no row asks for it.
    if (!haveQtTranslation(language))
        QSKIP("Qt's own translations are not installed (qttranslations5-l10n, qt6-translations-l10n)");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, a launch that tried to reach an X or Wayland display before reading its
    // arguments would fail without printing the expected error.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    QProcess launch;
    launch.setProcessEnvironment(environment);
    launch.start(QStringLiteral(GALLERY_EXECUTABLE), { QStringLiteral("--lang"), language, QStringLiteral("--bogus") });
    QVERIFY(launch.waitForFinished(30000));
    const QString err = QString::fromUtf8(launch.readAllStandardError());
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    // Together with the normal exit this tells a refused command line from a crash, and from the 0
    // of a launch that ignored the unknown option.
    QCOMPARE(launch.exitCode(), 2);
    QVERIFY2(err.contains(error), qPrintable(err));
    QVERIFY2(err.contains(options), qPrintable(err));
}

void tst_GalleryTranslations::quotesAndPluralsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("twoPages");
    QTest::addColumn<QString>("onePage");
    QTest::addColumn<QString>("undo");
    // Fills every %1 of the French texts, since arg() replaces all places with the same number. "1
    // page%1:" becomes "1 page", a no-break space and the colon.
    const QString nb(NoBreakSpace);

    QTest::addRow("English") << "en" << QStringLiteral("2 pages: \u201cNotes\u201d, \u201cSketches\u201d")
                             << QStringLiteral("1 page: \u201cSketches\u201d")
                             << QStringLiteral("Undo remove page \u201cNotes\u201d");
    QTest::addRow("German") << "de" << QStringLiteral("2 Seiten: \u201eNotizen\u201c, \u201eSkizzen\u201c")
                            << QStringLiteral("1 Seite: \u201eSkizzen\u201c")
                            << QStringLiteral("R\u00fcckg\u00e4ngig Seite \u201eNotizen\u201c entfernen");
    QTest::addRow("French") << "fr"
                            << QStringLiteral("2 pages%1: \u00ab%1Notes%1\u00bb, \u00ab%1Croquis%1\u00bb").arg(nb)
                            << QStringLiteral("1 page%1: \u00ab%1Croquis%1\u00bb").arg(nb)
                            << QStringLiteral("Annuler suppression de la page \u00ab%1Notes%1\u00bb").arg(nb);
    // English plural forms, without the gallery's own translation.
    QTest::addRow("a language without translation")
        << "ja" << QStringLiteral("2 pages: \u201cNotes\u201d, \u201cSketches\u201d")
        << QStringLiteral("1 page: \u201cSketches\u201d") << QStringLiteral("Undo remove page \u201cNotes\u201d");
}

// Removing one of the two pages takes the summary from plural to singular, so a single click tests
// both forms. The undo text then quotes the name of the page removed.
void tst_GalleryTranslations::quotesAndPluralsFollowTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, twoPages);
    QFETCH(QString, onePage);
    QFETCH(QString, undo);

    installGalleryTranslations(QLocale(locale));
    GalleryWindow *window = openGallery();
    QVERIFY(window);
    window->pages()->setCurrentIndex(PagesPageIndex);
    PagesPage *page = window->pagesPage();
    // Read before the click, because the same label shows the new count afterwards.
    const QString before = page->summary()->text();
    QTest::mouseClick(page->button(QStringLiteral("remove")), Qt::LeftButton);
    const QString after = page->summary()->text();
    const QString undoText = window->undoAction()->text();
    // Closed ahead of the comparisons for the same reason as in windowReadsTheLanguage().
    closeGallery(window);

    QCOMPARE(before, twoPages);
    QCOMPARE(after, onePage);
    QCOMPARE(undoText, undo);
}

QT_RAVLIN_TEST_MAIN(tst_GalleryTranslations)
#include "tst_gallerytranslations.moc"
