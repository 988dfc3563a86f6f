// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "quotationmarks.h"
#include "testmain.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>
#include <qt_ravlin_gui/qtundomanager.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <memory>

namespace {

// The constructor is protected.
class TestManager : public QtUndoManager
{
    Q_OBJECT

public:
    TestManager() = default;
};

// A snapshot of texts, taken under whatever translator is installed at that moment. A field can
// also hold a note in angle brackets, which then fails the caller's comparison and shows the
// reason.
struct Texts
{
    QString undo;
    QString redo;
    QString firstPage;
    QString nothingToUndo;
};

// The library's texts as a new manager, a new page and a new stack show them.
Texts currentTexts()
{
    Texts texts;
    TestManager manager;
    // Declared after the manager, so it is destroyed before it.
    QWidget parent;
    texts.undo = manager.createUndoAction(&parent)->text();
    texts.redo = manager.createRedoAction(&parent)->text();
    // The action and the manager must give the same text. A mismatch in either one, redo included,
    // is reported through the undo field.
    if (manager.undoDescription() != texts.undo || manager.redoDescription() != texts.redo)
        texts.undo = QStringLiteral("<action texts differ from the manager's>");

    // The page is added without a title, so the title read back is the one the library gives it.
    MultiPageWidget pages;
    pages.addPage(new QWidget);
    texts.firstPage = pages.widget(0)->windowTitle();
    // The combo box inside the widget is the page selector, and its first entry must agree with
    // the title of the page.
    if (pages.findChild<QComboBox *>()->itemText(0) != texts.firstPage)
        texts.firstPage = QStringLiteral("<selector differs from the page>");

    QtUndoStack stack;
    // Undoing on an empty stack is meant to fail here: the failure's message is the text wanted.
    stack.undo();
    texts.nothingToUndo = stack.getLastFailure().message();
    return texts;
}

// Finds %1, %L1 and %n, and sorts them because a translation may change their order: "%2 of %1"
// and "%1: %2" both give %1, %2. Repeats are kept, so a placeholder used twice in the source must
// be used twice in the translation, and %L1 does not match %1.
QStringList placeholders(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%L?(\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

// The number of plural forms that Qt knows for each language of the files.
int pluralForms(const QString &language)
{
    // No count of forms equals -1, so a file in another language has its plural messages reported
    // until the language is added here.
    return language == QLatin1String("de") || language == QLatin1String("fr") || language == QLatin1String("en") ? 2
                                                                                                                 : -1;
}

// Every problem of a .ts file, one line each; empty when every message has a
// finished translation that keeps the source's placeholders, each plural
// form included, and the language's quotation marks.
QStringList tsProblems(const QString &path, const QString &language, int *messages)
{
    QStringList problems;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("cannot open ") + path };
    QXmlStreamReader xml(&file);
    // These three carry state from one element to the next: a .ts file gives the context's name
    // first, then each message with its source ahead of its translation.
    QString context;
    QString source;
    bool numerus = false;
    *messages = 0;
    // Captures source by reference, so each call compares with the message being read. Only the
    // first problem of a text is reported: an empty one is not also checked for placeholders.
    const auto check = [&](const QString &where, const QString &text) {
        if (text.isEmpty())
            problems.append(where + QStringLiteral("empty"));
        else if (placeholders(text) != placeholders(source))
            problems.append(where + QStringLiteral("placeholders differ in \"") + text + QLatin1Char('"'));
        else if (!quotationProblem(text, language).isEmpty())
            problems.append(
                where + quotationProblem(text, language) + QStringLiteral(" in \"") + text + QLatin1Char('"'));
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("TS")) {
            if (xml.attributes().value(QLatin1String("language")) != language)
                problems.append(QStringLiteral("language is not ") + language);
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Set again at every message, so a plural message does not affect the one after it.
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Counted before any check, so the caller can tell a file with faulty messages from
            // one with none.
            ++*messages;
            const QString where = context + QStringLiteral(" \"") + source + QStringLiteral("\": ");
            // Has to be read before the element's text, as reading the text moves the reader on.
            // Finished translations carry no type; "unfinished" or "vanished" becomes the problem
            // text itself.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            if (!type.isEmpty())
                problems.append(where + type);
            // A plain message has its text directly in the element, a plural one in numerusform
            // children, which the loop below reads.
            if (!numerus) {
                check(where, xml.readElementText());
                continue;
            }
            int forms = 0;
            // Stops at the end of the translation element. Other children must be skipped whole,
            // or the loop would stop at their end tag instead.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("numerusform")) {
                    ++forms;
                    check(where, xml.readElementText());
                } else {
                    xml.skipCurrentElement();
                }
            }
            // A German plural message with a single numerusform is reported as "1 plural forms",
            // since two are expected.
            if (forms != pluralForms(language))
                problems.append(where + QStringLiteral("%1 plural forms").arg(forms));
        }
    }
    // Malformed XML also makes atEnd() true, so without this a file cut short would pass with the
    // messages read so far.
    if (xml.hasError())
        problems.append(xml.errorString());
    return problems;
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each of its data rows, so a build without translations
    // skips them instead of failing.
    void init()
    {
        if (!QT_RAVLIN_HAVE_TRANSLATIONS)
            QSKIP("built without the Qt Linguist tools, so without translations");
    }

    void germanQmTranslatesTheLibrary()
    {
        // Loads the built file directly, without installTranslations(), so a failure here points
        // at the translation itself. The translator is local, and its destructor takes it out of
        // the application again when the test ends.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(QT_RAVLIN_QM_DIR "/qt_ravlin_gui_de.qm")));
        QVERIFY(QCoreApplication::installTranslator(&translator));

        const Texts texts = currentTexts();
        QCOMPARE(texts.undo, QStringLiteral("Rückgängig"));
        QCOMPARE(texts.redo, QStringLiteral("Wiederholen"));
        QCOMPARE(texts.firstPage, QStringLiteral("Seite 1"));
        QCOMPARE(texts.nothingToUndo, QStringLiteral("Es gibt nichts rückgängig zu machen."));
    }

    void installTranslationsFollowsTheLocale_data()
    {
        // "found" is the expected result of installTranslations(). Where it is false, the other
        // columns hold the source texts.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("firstPage");

        QTest::addRow("German") << "de_DE" << true << QStringLiteral("Rückgängig") << QStringLiteral("Seite 1");
        QTest::addRow("Austrian German, by its language")
            << "de_AT" << true << QStringLiteral("Rückgängig") << QStringLiteral("Seite 1");
        // "Page 1" is the same in French and English, so only the undo column tells the two apart
        // in these rows.
        QTest::addRow("French") << "fr_FR" << true << QStringLiteral("Annuler") << QStringLiteral("Page 1");
        QTest::addRow("Canadian French, by its language")
            << "fr_CA" << true << QStringLiteral("Annuler") << QStringLiteral("Page 1");
        QTest::addRow("English, the source language")
            << "en_US" << false << QStringLiteral("Undo") << QStringLiteral("Page 1");
        QTest::addRow("C locale") << "C" << false << QStringLiteral("Undo") << QStringLiteral("Page 1");
        QTest::addRow("a language without translation")
            << "ja_JP" << false << QStringLiteral("Undo") << QStringLiteral("Page 1");
    }

    // Each row starts from a German translation installed by an earlier call,
    // so it also shows that a call replaces the earlier one.
    void installTranslationsFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        QFETCH(QString, undo);
        QFETCH(QString, firstPage);

        QVERIFY(QtRavlin::installTranslations(QLocale(QStringLiteral("de_DE"))));
        // For a locale without a file the call must return false and still take the German
        // translator away, or the texts below would stay German.
        QCOMPARE(QtRavlin::installTranslations(QLocale(locale)), found);

        const Texts texts = currentTexts();
        QCOMPARE(texts.undo, undo);
        QCOMPARE(texts.firstPage, firstPage);
        // Translators that are direct children of the application are counted, so an earlier one
        // left behind shows up as 2 instead of 1, or as 1 instead of 0.
        QCOMPARE(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size(), found ? 1 : 0);
    }

    void installTranslationsUsesTheDefaultLocale()
    {
        // A default-constructed QLocale is the current default, kept here to be put back.
        const QLocale saved;
        QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
        const bool found = QtRavlin::installTranslations();
        // Restored before the first check, because a failing QVERIFY leaves the function at once
        // and later tests would run with the French default.
        QLocale::setDefault(saved);
        QVERIFY(found);
        QCOMPARE(currentTexts().redo, QStringLiteral("Rétablir"));
        // English has no translation to install, so this returns false and removes the French one,
        // leaving the later tests untranslated.
        QVERIFY(!QtRavlin::installTranslations(QLocale(QLocale::English)));
    }

    void tsFilesAreFinished_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("sourceDir");
        QTest::addColumn<QStringList>("textDirs");
        // The data comes before init(): without the tools there are no paths.
        if (!QT_RAVLIN_HAVE_TRANSLATIONS)
            QSKIP("built without the Qt Linguist tools, so without translations");

        // The library's files, and the gallery's, which lupdate fills from
        // its own folder.
        addTsFiles(QStringLiteral(QT_RAVLIN_TS_DIR), QStringLiteral("qt_ravlin_gui_"),
            QStringLiteral(QT_RAVLIN_SOURCE_DIR), QStringLiteral(QT_RAVLIN_TEXT_DIRS).split(QLatin1Char(' ')));
        // The single folder "." is relative to the gallery's own directory, which is the source
        // directory of these rows.
        addTsFiles(QStringLiteral(QT_RAVLIN_GALLERY_DIR "/translations"), QStringLiteral("gallery_"),
            QStringLiteral(QT_RAVLIN_GALLERY_DIR), { QStringLiteral(".") });
    }

    // A refreshed copy also fails when the code has a text that the file lacks.
    void tsFilesAreFinished()
    {
        QFETCH(QString, path);
        QFETCH(QString, language);
        QFETCH(bool, refresh);
        QFETCH(QString, sourceDir);
        QFETCH(QStringList, textDirs);

        // A cross build's tests run on the target, the Linguist tools on the
        // build machine, whose own test run refreshes the files.
        if (refresh && QStringLiteral(QT_RAVLIN_LUPDATE).isEmpty())
            QSKIP("lupdate runs on the build machine, not where the tests run");
        // Deleted at the end of the test together with the copy, so lupdate, which rewrites its
        // target, does not touch the committed file.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (refresh) {
            const QString copy = dir.filePath(QFileInfo(path).fileName());
            QVERIFY(QFile::copy(path, copy));
            QProcess lupdate;
            // The text directories are relative to this one, so lupdate has to run from here.
            lupdate.setWorkingDirectory(sourceDir);
            lupdate.setProcessChannelMode(QProcess::MergedChannels);
            QStringList arguments = QStringLiteral(QT_RAVLIN_LUPDATE_OPTIONS).split(QLatin1Char(' '));
            // The source language's file holds its plural forms alone.
            if (language == QLatin1String("en"))
                arguments << QStringLiteral("-pluralonly");
            // The folders to scan come first, then -ts with the file to update.
            arguments << textDirs << QStringLiteral("-ts") << copy;
            lupdate.start(QStringLiteral(QT_RAVLIN_LUPDATE), arguments);
            QVERIFY(lupdate.waitForFinished(60000));
            // Both channels are merged, so the failure message includes what lupdate wrote to its
            // error output.
            QVERIFY2(
                lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, lupdate.readAll().constData());
            // From here on the refreshed copy is checked. A text that lupdate had to add is marked
            // unfinished in it, which tsProblems() reports.
            path = copy;
        }

        int messages = 0;
        const QStringList problems = tsProblems(path, language, &messages);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // A file without messages has no problems either, so it would pass the check above without
        // this.
        QVERIFY(messages > 0);
    }

private:
    // Rows for the files <prefix><language>.ts in @p tsDir, German and
    // French among them, as committed and refreshed from @p textDirs.
    static void addTsFiles(
        const QString &tsDir, const QString &prefix, const QString &sourceDir, const QStringList &textDirs)
    {
        const QDir dir(tsDir);
        const QStringList files = dir.entryList({ prefix + QStringLiteral("*.ts") }, QDir::Files, QDir::Name);
        // Guards against a wrong directory or prefix, which would otherwise give no rows and leave
        // the files untested.
        QVERIFY2(files.contains(prefix + QStringLiteral("de.ts")), qPrintable(tsDir));
        QVERIFY2(files.contains(prefix + QStringLiteral("fr.ts")), qPrintable(tsDir));
        for (const QString &file : files) {
            // Cuts the language out between the prefix and ".ts": "qt_ravlin_gui_de.ts" has 19
            // characters and its prefix 14, so 19 - 14 - 3 = 2 characters remain, "de".
            const QString language = file.mid(prefix.size(), file.size() - prefix.size() - 3);
            // Each file gets two rows that differ only in the refresh flag, so a failure shows
            // whether the committed file is faulty or merely behind the sources.
            QTest::addRow("%s as committed", qPrintable(file))
                << dir.filePath(file) << language << false << sourceDir << textDirs;
            QTest::addRow("%s refreshed from the sources", qPrintable(file))
                << dir.filePath(file) << language << true << sourceDir << textDirs;
        }
    }
};

QT_RAVLIN_TEST_MAIN(tst_Translations)

#include "tst_translations.moc"
