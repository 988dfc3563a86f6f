// Whole gallery processes side by side. Each test gives its galleries a
// private runtime and temporary folder, so they meet only each other.
#include "testmain.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

// One gallery, with its standard output read line by line.
class Gallery
{
public:
    explicit Gallery(const QProcessEnvironment &environment) { m_process.setProcessEnvironment(environment); }
    ~Gallery()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    Gallery(const Gallery &) = delete;
    Gallery &operator=(const Gallery &) = delete;

    bool start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(GALLERY_EXECUTABLE), arguments);
        return m_process.waitForStarted(30000);
    }

    // The lines so far that begin with prefix, without it.
    QStringList lines(const QString &prefix)
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        QStringList found;
        const QStringList all = m_output.split(QLatin1Char('\n'));
        // The last piece is a line still being written.
        for (int i = 0; i + 1 < all.size(); ++i) {
            QString line = all.at(i);
            // Standard output in text mode ends lines with "\r\n" on Windows.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.startsWith(prefix))
                found << line.mid(prefix.size());
        }
        return found;
    }

    bool waitForLines(const QString &prefix, int count, int timeout = 60000)
    {
        return QTest::qWaitFor([&] { return lines(prefix).size() >= count; }, timeout);
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QString m_output;
};

QStringList decodeArguments(const QString &json)
{
    QStringList arguments;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &value : array)
        arguments << value.toString();
    return arguments;
}

const QString Message = QStringLiteral("message ");
const QStringList PrintMessages { QStringLiteral("--print-messages") };

} // namespace

class tst_GalleryInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondLaunchHandsOverItsArguments_data();
    void secondLaunchHandsOverItsArguments();
    void multiStartsAnIndependentInstance();

private:
    std::unique_ptr<Gallery> startGallery(const QStringList &arguments, const QString &readyLine);
    // Runs a gallery that should pass its arguments on and end at once.
    void launchAgain(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_root;
    QProcessEnvironment m_environment;
};

void tst_GalleryInstances::init()
{
    m_root.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_root->path()).mkdir(QStringLiteral("tmp")));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root->path());
    m_environment.insert(QStringLiteral("TMPDIR"), m_root->filePath(QStringLiteral("tmp")));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

void tst_GalleryInstances::cleanup()
{
    m_root.reset();
}

std::unique_ptr<Gallery> tst_GalleryInstances::startGallery(const QStringList &arguments, const QString &readyLine)
{
    std::unique_ptr<Gallery> gallery(new Gallery(m_environment));
    if (!gallery->start(arguments) || !gallery->waitForLines(readyLine, 1))
        return nullptr;
    return gallery;
}

void tst_GalleryInstances::launchAgain(const QStringList &arguments)
{
    Gallery second(m_environment);
    QVERIFY(second.start(arguments));
    QVERIFY2(second.process().waitForFinished(5000), "the second launch did not end within 5 s");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QCOMPARE(second.lines(QString()), QStringList());
}

void tst_GalleryInstances::secondLaunchHandsOverItsArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("plain") << QStringList { QStringLiteral("open"), QStringLiteral("notes.txt") };
    QTest::addRow("none") << QStringList();
    QTest::addRow("blanks and quotes") << QStringList { QStringLiteral("two words"), QStringLiteral("say \"hi\"") };
    QTest::addRow("options and unicode") << QStringList { QStringLiteral("--colour=#ff0000"),
        QStringLiteral("gr\u00fc\u00dfe \u2713"), QString() };
}

void tst_GalleryInstances::secondLaunchHandsOverItsArguments()
{
    QFETCH(QStringList, arguments);
    std::unique_ptr<Gallery> first = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(first);

    launchAgain(arguments);
    QVERIFY(first->waitForLines(Message, 1));
    QCOMPARE(decodeArguments(first->lines(Message).first()), arguments);

    // Exactly one message per launch: a second one would be here by now.
    launchAgain({ QStringLiteral("next") });
    QVERIFY(first->waitForLines(Message, 2));
    QCOMPARE(first->lines(Message).size(), 2);
    QCOMPARE(decodeArguments(first->lines(Message).at(1)), QStringList { QStringLiteral("next") });
    QCOMPARE(first->process().state(), QProcess::Running);
}

void tst_GalleryInstances::multiStartsAnIndependentInstance()
{
    std::unique_ptr<Gallery> first = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(first);
    std::unique_ptr<Gallery> independent = startGallery(
        { QStringLiteral("--multi"), QStringLiteral("--print-messages") }, QStringLiteral("ready independent"));
    QVERIFY(independent);

    // Later launches still reach the first gallery, never the independent one.
    launchAgain({ QStringLiteral("hello") });
    QVERIFY(first->waitForLines(Message, 1));
    QCOMPARE(decodeArguments(first->lines(Message).first()), QStringList { QStringLiteral("hello") });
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
    QVERIFY(first->process().waitForFinished(10000));
    std::unique_ptr<Gallery> next = startGallery(PrintMessages, QStringLiteral("ready running"));
    QVERIFY(next);
    launchAgain({ QStringLiteral("again") });
    QVERIFY(next->waitForLines(Message, 1));
    QCOMPARE(independent->lines(Message), QStringList());
}

QT_RAVLIN_TEST_MAIN(tst_GalleryInstances)
#include "tst_galleryinstances.moc"
