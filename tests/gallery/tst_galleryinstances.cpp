// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Whole gallery processes side by side. Each test gives its galleries an id
// of their own, so they meet only each other.
#include "scriptedprocess.h"
#include "testmain.h"

#include <qt_ravlin_gui/qt_ravlin_gui_version.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

#include <memory>

namespace {

// One gallery, with its standard output read line by line.
class Gallery : public ScriptedProcess
{
public:
    // The id goes into every start. Galleries with the same id find each other, so a test builds
    // all of its galleries with one id.
    Gallery(const QProcessEnvironment &environment, const QString &id)
        : m_environment(environment)
        , m_id(id)
    {
    }

    // The id comes before the caller's arguments because they may contain "--", after which "--id"
    // would count as a plain argument.
    bool start(const QStringList &arguments)
    {
        return ScriptedProcess::start(QStringLiteral(GALLERY_EXECUTABLE),
            QStringList { QStringLiteral("--id"), m_id } + arguments, QByteArray(), QStringList(), m_environment);
    }

    // The lines so far that begin with prefix, without it.
    QStringList lines(const QString &prefix)
    {
        QStringList found;
        // Goes through all the output so far on every call and consumes nothing, so counts only
        // grow. With the prefix "message " a line such as message ["next"] yields ["next"]; an
        // empty prefix yields every line.
        const QList<QByteArray> all = linesStartingWith(prefix.toUtf8());
        for (const QByteArray &line : all)
            found << QString::fromUtf8(line).mid(prefix.size());
        return found;
    }

    // The count covers all matching lines since the start, not new ones: to wait for a second
    // message, ask for 2. More lines than asked for also end the wait, so a test that needs an
    // exact number checks it afterwards. Returns false after timeout milliseconds.
    bool waitForLines(const QString &prefix, int count, int timeout = 60000)
    {
        return QTest::qWaitFor([&] { return lines(prefix).size() >= count; }, timeout);
    }

private:
    QProcessEnvironment m_environment;
    QString m_id;
};

// Each message carries its arguments as one JSON array of strings, which keeps blanks, quotes and
// empty arguments apart. Text that is not a JSON array gives an empty list, the same result as a
// launch without arguments.
QStringList decodeArguments(const QString &json)
{
    QStringList arguments;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &value : array)
        arguments << value.toString();
    return arguments;
}

// The blank belongs to the prefix, so that what lines() returns is the JSON alone.
const QString Message = QStringLiteral("message ");
const QStringList PrintMessages { QStringLiteral("--print-messages") };

} // namespace

// Runs real gallery processes against each other. The first gallery started with an id becomes the
// running one and prints what later launches pass to it; those launches are expected to end by
// themselves. A test waits for the running gallery's ready line before it launches anything else,
// and learns from its message lines what arrived.
class tst_GalleryInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondLaunchHandsOverItsArguments_data();
    void secondLaunchHandsOverItsArguments();
    void multiStartsAnIndependentInstance();
    void commandLineIsAnsweredLocally_data();
    void commandLineIsAnsweredLocally();
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();

private:
    std::unique_ptr<Gallery> startGallery(const QStringList &arguments, const QString &readyLine);
    // Runs a gallery that should pass its arguments on and end at once.
    void launchAgain(const QStringList &arguments);

    // Shared by all processes of one test, and new for each test and each data row.
    QString m_id;
    QProcessEnvironment m_environment;
};

void tst_GalleryInstances::init()
{
    // Counts calls of init(), which Qt Test makes for every data row too. With the process id this
    // gives names like "gallery-test-4711-3", so neither an earlier row's gallery nor a test
    // program running alongside can answer.
    static int tests = 0;
    m_id = QStringLiteral("gallery-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++tests);
    m_environment = QProcessEnvironment::systemEnvironment();
    // Lets the galleries run on machines without a display.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The texts checked are the English ones, whatever the system's language.
    m_environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
}

void tst_GalleryInstances::cleanup()
{
}

// Returns only once the ready line has been printed, because a launch made earlier could run
// before this gallery has claimed the id. Gives null when the process does not start or the line
// does not come within the default 60 seconds, so callers verify the pointer first.
std::unique_ptr<Gallery> tst_GalleryInstances::startGallery(const QStringList &arguments, const QString &readyLine)
{
    // The gallery belongs to the test through this pointer, which also destroys it when a check
    // fails and the test returns early.
    std::unique_ptr<Gallery> gallery(new Gallery(m_environment, m_id));
    if (!gallery->start(arguments) || !gallery->waitForLines(readyLine, 1))
        return nullptr;
    return gallery;
}

void tst_GalleryInstances::launchAgain(const QStringList &arguments)
{
    Gallery second(m_environment, m_id);
    QVERIFY(second.start(arguments));
    // A launch that failed to hand over would become a running gallery itself and not end, which
    // shows here as a timeout.
    QVERIFY2(second.process().waitForFinished(5000), "the second launch did not end within 5 s");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    // The empty prefix matches every line: a launch that hands over prints nothing at all, not
    // even a ready line, and that holds with --print-messages among its arguments too.
    QCOMPARE(second.lines(QString()), QStringList());
}

void tst_GalleryInstances::secondLaunchHandsOverItsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("handedOver");
    const QStringList plain { QStringLiteral("open"), QStringLiteral("notes.txt") };
    QTest::addRow("plain") << plain << plain;
    // A launch without arguments must still send a message, holding an empty list; the test waits
    // for it as in the other rows.
    QTest::addRow("none") << QStringList() << QStringList();
    const QStringList quoted { QStringLiteral("two words"), QStringLiteral("say \"hi\"") };
    QTest::addRow("blanks and quotes") << quoted << quoted;
    // The gallery's own options stay with the launch; past "--" even a text
    // that looks like an option is an argument.
    const QStringList unicode { QStringLiteral("--colour=#ff0000"), QStringLiteral("gr\u00fc\u00dfe \u2713"), QString() };
    // Five arguments go in and three arrive: "--print-messages" and "--" are used up by the
    // launch, while "--colour=#ff0000", the text with umlauts and the empty string are passed on.
    // The empty one must keep its place in the list.
    QTest::addRow("options and unicode") << QStringList { QStringLiteral("--print-messages"), QStringLiteral("--") }
            + unicode
                                         << unicode;
}

void tst_GalleryInstances::secondLaunchHandsOverItsArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, handedOver);
    std::unique_ptr<Gallery> first = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(first);

    launchAgain(arguments);
    // The launch may end before the running gallery has printed, so the line is waited for, not
    // just read.
    QVERIFY(first->waitForLines(Message, 1));
    QCOMPARE(decodeArguments(first->lines(Message).first()), handedOver);

    // Exactly one message per launch: a second one would be here by now.
    launchAgain({ QStringLiteral("next") });
    QVERIFY(first->waitForLines(Message, 2));
    // The wait above is content with two or more lines. Had the first launch sent its message
    // twice, this count or the text of the second message would be off.
    QCOMPARE(first->lines(Message).size(), 2);
    QCOMPARE(decodeArguments(first->lines(Message).at(1)), QStringList { QStringLiteral("next") });
    // Taking messages must not end the running gallery.
    QCOMPARE(first->process().state(), QProcess::Running);
}

void tst_GalleryInstances::multiStartsAnIndependentInstance()
{
    std::unique_ptr<Gallery> first = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(first);
    // Uses the same id as the first gallery, so only --multi keeps it from handing its arguments
    // over and ending.
    std::unique_ptr<Gallery> independent = startGallery(
        { QStringLiteral("--multi"), QStringLiteral("--print-messages") }, QStringLiteral("ready independent"));
    QVERIFY(independent);

    // Later launches still reach the first gallery, never the independent one.
    launchAgain({ QStringLiteral("hello") });
    QVERIFY(first->waitForLines(Message, 1));
    QCOMPARE(decodeArguments(first->lines(Message).first()), QStringList { QStringLiteral("hello") });
    // Checked after the first gallery has received the message, when a message sent to the wrong
    // gallery would be expected to have shown up.
    QCOMPARE(independent->lines(Message), QStringList());
    QCOMPARE(independent->process().state(), QProcess::Running);

    // The independent gallery holds no claim: once the first is gone the
    // next launch becomes the running gallery itself.
#ifdef Q_OS_WIN
    // terminate() posts WM_CLOSE, which an offscreen gallery never receives.
    first->process().kill();
#else
    first->process().terminate();
#endif
    // The next gallery may start only when the first has really ended, or it would hand its
    // arguments to the old one.
    QVERIFY(first->process().waitForFinished(10000));
    // "ready running" shows that this launch took over the id, even though the independent gallery
    // is still there.
    std::unique_ptr<Gallery> next = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(next);
    launchAgain({ QStringLiteral("again") });
    QVERIFY(next->waitForLines(Message, 1));
    QCOMPARE(independent->lines(Message), QStringList());
}

// The two text columns are parts that the output must contain, not the whole of it. A default
// QString() is contained in any output, so that stream goes unchecked. Status 2 stands for a
// mistake on the command line, 0 for an answered request.
void tst_GalleryInstances::commandLineIsAnsweredLocally_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");
    QTest::addRow("help") << QStringList { QStringLiteral("--help") } << 0 << QStringLiteral("--screenshots <folder>")
                          << QString();
    // The option is found even behind an ordinary argument, and the launch still hands nothing
    // over.
    QTest::addRow("help among arguments") << QStringList { QStringLiteral("notes.txt"), QStringLiteral("-h") } << 0
                                          << QStringLiteral("--multi") << QString();
    QTest::addRow("version") << QStringList { QStringLiteral("--version") } << 0
                             << QStringLiteral("qt_ravlin_gui " QT_RAVLIN_GUI_VERSION_STRING) << QString();
    QTest::addRow("unknown option") << QStringList { QStringLiteral("--bogus") } << 2 << QString()
                                    << QStringLiteral("Unknown option 'bogus'.");
    QTest::addRow("missing folder") << QStringList { QStringLiteral("--screenshots") } << 2 << QString()
                                    << QStringLiteral("Missing value after '--screenshots'.");
}

void tst_GalleryInstances::commandLineIsAnsweredLocally()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);
    std::unique_ptr<Gallery> first = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(first);

    // A plain QProcess, because the answers on standard output and standard error are checked
    // apart from each other.
    QProcess launch;
    launch.setProcessEnvironment(m_environment);
    // Carries the running gallery's id, so a handover would be possible and its absence means
    // something.
    launch.start(QStringLiteral(GALLERY_EXECUTABLE), QStringList { QStringLiteral("--id"), m_id } + arguments);
    QVERIFY(launch.waitForFinished(30000));
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.exitCode(), status);
    const QString out = QString::fromUtf8(launch.readAllStandardOutput());
    const QString err = QString::fromUtf8(launch.readAllStandardError());
    QVERIFY2(out.contains(standardOutput), qPrintable(out));
    QVERIFY2(err.contains(standardError), qPrintable(err));
    // After a mistake the usage text follows the error, on standard error as well.
    if (status == 2)
        QVERIFY2(err.contains(QStringLiteral("Usage:")), qPrintable(err));

    // Nothing reached the running gallery: the next message is the first.
    launchAgain({ QStringLiteral("after") });
    QVERIFY(first->waitForLines(Message, 1));
    QCOMPARE(first->lines(Message).size(), 1);
    // Had the launch under test passed its arguments on, they would stand here in place of
    // "after".
    QCOMPARE(decodeArguments(first->lines(Message).first()), QStringList { QStringLiteral("after") });
}

void tst_GalleryInstances::commandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");
    QTest::addRow("unknown option") << QStringList { QStringLiteral("--bogus") } << 2 << QString()
                                    << QStringLiteral("Unknown option 'bogus'.");
    QTest::addRow("screenshots without a folder") << QStringList { QStringLiteral("--screenshots") } << 2 << QString()
                                                  << QStringLiteral("Missing value after '--screenshots'.");
    QTest::addRow("lang without a value") << QStringList { QStringLiteral("--lang") } << 2 << QString()
                                          << QStringLiteral("Missing value after '--lang'.");
    // Here the value is present but empty, which gets a message of its own instead of "Missing
    // value after".
    QTest::addRow("an empty id") << QStringList { QStringLiteral("--id"), QString() } << 2 << QString()
                                 << QStringLiteral("--id needs a name.");
    QTest::addRow("help") << QStringList { QStringLiteral("--help") } << 0 << QStringLiteral("--lang <language>")
                          << QString();
    QTest::addRow("version") << QStringList { QStringLiteral("--version") } << 0
                             << QStringLiteral("qt_ravlin_gui " QT_RAVLIN_GUI_VERSION_STRING) << QString();
    // Qt's own options are read past, with their values, as a window
    // program's application object takes them.
    QTest::addRow("Qt's options before a mistake")
        << QStringList { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--style"),
               QStringLiteral("fusion"), QStringLiteral("-reverse"), QStringLiteral("--bogus") }
        << 2 << QString() << QStringLiteral("Unknown option 'bogus'.");
    // Both ways of giving a value are covered: "-style=fusion" holds it after the equals sign,
    // "-qwindowtitle" takes the next argument, "t". Only then comes -h.
    QTest::addRow("Qt's options before the help") << QStringList { QStringLiteral("-style=fusion"),
        QStringLiteral("-qwindowtitle"), QStringLiteral("t"), QStringLiteral("-h") }
                                                  << 0 << QStringLiteral("--multi") << QString();
}

// Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM a platform plugin
// cannot load, and the process would abort if it tried.
void tst_GalleryInstances::commandLineNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);

    // Works on a copy, so m_environment keeps its platform setting.
    QProcessEnvironment environment = m_environment;
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    QProcess launch;
    launch.setProcessEnvironment(environment);
    // No --id is added here, unlike in the other tests: the rows supply their own, and no other
    // gallery takes part.
    launch.start(QStringLiteral(GALLERY_EXECUTABLE), arguments);
    QVERIFY(launch.waitForFinished(30000));
    // Both streams are read before the first check, so that a failing exit code can be reported
    // with the error text.
    const QString out = QString::fromUtf8(launch.readAllStandardOutput());
    const QString err = QString::fromUtf8(launch.readAllStandardError());
    // An abort while loading a platform plugin would show up here as a crash exit.
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    QVERIFY2(launch.exitCode() == status, qPrintable(QString::number(launch.exitCode()) + QLatin1Char(' ') + err));
    QVERIFY2(out.contains(standardOutput), qPrintable(out));
    QVERIFY2(err.contains(standardError), qPrintable(err));
}

QT_RAVLIN_TEST_MAIN(tst_GalleryInstances)
#include "tst_galleryinstances.moc"
