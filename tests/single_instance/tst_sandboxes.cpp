// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Launches in application sandboxes, as Flatpak and Snap packages run them
// (sandboxlayouts.h): two instances of one application meet and the
// running one gets the launch's activation proof, although each sandbox has
// process ids of its own; instances of different applications, and the host
// and a sandbox, stay apart. The launches run the local peer alone, as a
// throwaway user (made with useradd, removed at the end); everything here
// needs root, setpriv and bubblewrap with user namespaces, and skips without
// them.
#include "peernames.h"
#include "sandboxlayouts.h"
#include "scriptedprocess.h"
#include "testmain.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a launch runs: outside any sandbox, or in one of the layouts.
constexpr int onHost = -1;

// Blocks for up to a minute and is true only for a normal end with exit code 0. A program that
// cannot be started, crashes or outlasts the wait gives false, so callers need no separate check
// for these.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Text for a failed check on a helper process. Exit status 0 is a normal end and 1 a crash; when
// ", still running" follows, neither number describes a finished process yet.
QByteArray failureOf(ScriptedProcess &process)
{
    return "exit status " + QByteArray::number(int(process.process().exitStatus())) + ", code "
        + QByteArray::number(process.process().exitCode()) + (process.running() ? ", still running" : "")
        + ", standard error:\n" + process.standardError();
}

} // namespace

// One throwaway account serves the whole run, while each test function and each data row gets a
// new scratch directory and a new SandboxLayouts from init(), so no files carry over from row to
// row.
class tst_Sandboxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void secondLaunchMeetsItsOwnApplication_data();
    void secondLaunchMeetsItsOwnApplication();
    void concurrentLaunchesKeepTheirOwnProofs();

private:
    // The words to put before the helper's command line for a launch in the given layout; an empty
    // list means that no wrapper could be made.
    QStringList command(int layout, const QString &application) const;

    // Non-empty only while there may be an account to remove: it is cleared when useradd fails,
    // and cleanupTestCase() goes by that.
    QString m_user;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    std::unique_ptr<QTemporaryDir> m_scratch;
    // Built on the path of m_scratch, so it has to go first; the order of declaration gives the
    // same order of destruction as cleanup().
    std::unique_ptr<SandboxLayouts> m_layouts;
};

// A skip here skips every test function, but cleanupTestCase() still runs, so an account made
// before a later skip or failure is removed all the same.
void tst_Sandboxes::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("runs only as root: it makes a throwaway user and starts sandboxes as that user");
    if (QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty())
        QSKIP("useradd is not installed");
    // The process id keeps test runs going on at the same time from sharing an account: process
    // 4242 uses rv33s4242.
    m_user = QStringLiteral("rv33s%1").arg(QCoreApplication::applicationPid());
    // No home directory is made (-M), and -U gives the account a group of its own. The home entry
    // is only a placeholder until init() sets a real path.
    if (!run(QStringLiteral("useradd"),
            { QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-d"), QStringLiteral("/nonexistent"),
                QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), m_user })) {
        m_user.clear();
        QSKIP("useradd cannot make a throwaway user here");
    }
    // getpwnam() returns storage that a later call may overwrite, so both ids are copied out at
    // once.
    const passwd *user = ::getpwnam(m_user.toLatin1().constData());
    QVERIFY(user);
    m_uid = user->pw_uid;
    m_gid = user->pw_gid;
    // useradd may hand out a number that was in use before, so even a new account can find such a
    // directory: for uid 1001 it would be /run/user/1001.
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/run/user/%1").arg(m_uid)),
        "the throwaway user has a runtime directory on the host");
    QTemporaryDir probeScratch(QStringLiteral("/var/tmp/rv-sandbox-XXXXXX"));
    QVERIFY(probeScratch.isValid());
    // QTemporaryDir makes its directory with mode 0700 for root; without read and search
    // permission for others the throwaway user could not reach anything below it.
    QVERIFY(::chmod(QFile::encodeName(probeScratch.path()).constData(), 0755) == 0);
    QString problem;
    // Asks a short-lived object on a scratch directory of its own, which is gone when this
    // function returns; the reason it reports becomes the skip message.
    if (!SandboxLayouts(probeScratch.path(), probeScratch.filePath(QStringLiteral("home")), m_uid, m_gid)
             .available(&problem))
        QSKIP(qPrintable(problem));
}

void tst_Sandboxes::init()
{
    // Not below /tmp, which some layouts replace.
    m_scratch.reset(new QTemporaryDir(QStringLiteral("/var/tmp/rv-sandbox-XXXXXX")));
    QVERIFY(m_scratch->isValid());
    QVERIFY(::chmod(QFile::encodeName(m_scratch->path()).constData(), 0755) == 0);
    const QString home = m_scratch->filePath(QStringLiteral("home"));
    // Keeps the account's home entry in step with the path given to SandboxLayouts. Without -m,
    // usermod moves no files. It can refuse while the user still has processes, so the helpers of
    // one test have to end before the next begins.
    QVERIFY(run(QStringLiteral("usermod"), { QStringLiteral("-d"), home, m_user }));
    m_layouts.reset(new SandboxLayouts(m_scratch->path(), home, m_uid, m_gid));
}

void tst_Sandboxes::cleanup()
{
    m_layouts.reset();
    m_scratch.reset();
}

// The result of userdel is ignored. Nothing of the home is left to delete, as it lay in the
// scratch directory that cleanup() removed.
void tst_Sandboxes::cleanupTestCase()
{
    if (!m_user.isEmpty())
        run(QStringLiteral("userdel"), { m_user });
}

// onHost is no SandboxLayouts::Layout, so it is handled before the cast; such a launch only
// changes user and ignores the application.
QStringList tst_Sandboxes::command(int layout, const QString &application) const
{
    if (layout == onHost)
        return m_layouts->asUser();
    QStringList wrapper;
    if (!m_layouts->wrapper(SandboxLayouts::Layout(layout), application, &wrapper))
        return QStringList();
    return wrapper;
}

void tst_Sandboxes::secondLaunchMeetsItsOwnApplication_data()
{
    QTest::addColumn<int>("firstLayout");
    QTest::addColumn<QString>("firstApplication");
    QTest::addColumn<int>("laterLayout");
    QTest::addColumn<QString>("laterApplication");
    // The host's instances made their private directory in the Snap's
    // read-only view of the runtime directory already.
    QTest::addColumn<bool>("hostDirectoryThere");
    // Whether the later launch should reach the first one; false makes the test expect exit code 4
    // and a silent first instance.
    QTest::addColumn<bool>("meet");
    const QString app = QStringLiteral("org.example.Ravlin");
    const QString otherApp = QStringLiteral("org.example.Other");
    const QString snap = QStringLiteral("ravlin-gallery");
    QTest::newRow("flatpak, current layout")
        << int(SandboxLayouts::FlatpakCurrent) << app << int(SandboxLayouts::FlatpakCurrent) << app << false << true;
    QTest::newRow("flatpak, older layout")
        << int(SandboxLayouts::FlatpakOlder) << app << int(SandboxLayouts::FlatpakOlder) << app << false << true;
    QTest::newRow("flatpak, two applications") << int(SandboxLayouts::FlatpakCurrent) << app
                                               << int(SandboxLayouts::FlatpakCurrent) << otherApp << false << false;
    QTest::newRow("host, then flatpak") << onHost << QString() << int(SandboxLayouts::FlatpakCurrent) << app << false
                                        << false;
    QTest::newRow("flatpak, then host") << int(SandboxLayouts::FlatpakCurrent) << app << onHost << QString() << false
                                        << false;
    QTest::newRow("snap") << int(SandboxLayouts::Snap) << snap << int(SandboxLayouts::Snap) << snap << false << true;
    QTest::newRow("snap, the host's directory there")
        << int(SandboxLayouts::Snap) << snap << int(SandboxLayouts::Snap) << snap << true << true;
    QTest::newRow("private /tmp") << int(SandboxLayouts::PrivateTmp) << QString() << int(SandboxLayouts::PrivateTmp)
                                  << QString() << false << true;
}

void tst_Sandboxes::secondLaunchMeetsItsOwnApplication()
{
    QFETCH(int, firstLayout);
    QFETCH(QString, firstApplication);
    QFETCH(int, laterLayout);
    QFETCH(QString, laterApplication);
    QFETCH(bool, hostDirectoryThere);
    QFETCH(bool, meet);

    const QStringList firstCommand = command(firstLayout, firstApplication);
    const QStringList laterCommand = command(laterLayout, laterApplication);
    QVERIFY(!firstCommand.isEmpty() && !laterCommand.isEmpty());
    if (hostDirectoryThere) {
        const QByteArray made = QFile::encodeName(m_layouts->snapRuntime() + QStringLiteral("/qt-ravlin"));
        // Made by root, then handed to the throwaway user, so that it looks like a private
        // directory which that user's own host instances left behind.
        QVERIFY(::mkdir(made.constData(), 0700) == 0 && ::chown(made.constData(), m_uid, m_gid) == 0);
    }

    // New for each row, so a launch can meet no instance but the one started here. Hex keeps the
    // argument plain ASCII.
    const QByteArray id = PeerNames::uniqueId(QStringLiteral("sandbox")).toUtf8().toHex();
    ScriptedProcess first;
    // qMax() turns onHost (-1) into 0, a value the cast can take; for a host launch the
    // environment is thus that of layout 0 with an empty application, while firstCommand keeps it
    // outside a sandbox.
    QVERIFY2(first.start(QStringLiteral(PEER_HELPER), { QStringLiteral("first"), QString::fromLatin1(id) }, "ready",
                 firstCommand, m_layouts->environment(SandboxLayouts::Layout(qMax(firstLayout, 0)), firstApplication)),
        failureOf(first).constData());

    const QByteArray text = QByteArrayLiteral("open notes.txt");
    const QByteArray proof = QByteArrayLiteral("startup-id rv-sandbox_TIME1234\n");
    ScriptedProcess later;
    const QProcessEnvironment laterEnvironment = laterLayout == onHost
        ? m_layouts->environment(SandboxLayouts::PrivateTmp, QString())
        : m_layouts->environment(SandboxLayouts::Layout(laterLayout), laterApplication);
    QVERIFY(later.start(QStringLiteral(PEER_HELPER),
        { QStringLiteral("send"), QString::fromLatin1(id), QString::fromLatin1(text.toHex()),
            QString::fromLatin1(proof.toHex()) },
        QByteArray(), laterCommand, laterEnvironment));
    QVERIFY2(later.waitForExit(), failureOf(later).constData());
    if (meet) {
        // Both parts are compared as hex, byte for byte and including the proof's final newline:
        // "open notes.txt" arrives as 6f70656e206e6f7465732e747874.
        QVERIFY2(later.exitedCleanly(), failureOf(later).constData());
        // The text, and the proof beside it.
        QCOMPARE(first.waitForLine("message", 10000), "message " + text.toHex() + ' ' + proof.toHex());
    } else {
        // The launch found no running instance of its own.
        QVERIFY2(later.process().exitStatus() == QProcess::NormalExit && later.process().exitCode() == 4,
            failureOf(later).constData());
        QVERIFY(!first.hasReply());
    }
    QVERIFY2(first.finish(), failureOf(first).constData());
    // Needed above all for the rows that stay apart: two instances that could not set up their
    // meeting place would not meet either, and the row would pass for the wrong reason. Checked
    // after both have ended, when their output is complete.
    QVERIFY2(!first.standardError().contains("single instance unavailable"), first.standardError().constData());
    QVERIFY2(!later.standardError().contains("single instance unavailable"), later.standardError().constData());
}

void tst_Sandboxes::concurrentLaunchesKeepTheirOwnProofs()
{
    // Every launch in a sandbox of its own has the same process id (2);
    // launched together, each proof still goes with its own message.
    const QString app = QStringLiteral("org.example.Ravlin");
    const QStringList wrapper = command(SandboxLayouts::FlatpakCurrent, app);
    QVERIFY(!wrapper.isEmpty());
    const QProcessEnvironment env = m_layouts->environment(SandboxLayouts::FlatpakCurrent, app);
    const QByteArray id = PeerNames::uniqueId(QStringLiteral("sandbox")).toUtf8().toHex();
    ScriptedProcess first;
    QVERIFY2(first.start(QStringLiteral(PEER_HELPER), { QStringLiteral("first"), QString::fromLatin1(id) }, "ready",
                 wrapper, env),
        failureOf(first).constData());

    constexpr int launches = 6;
    std::vector<std::unique_ptr<ScriptedProcess>> later;
    // A set, because launches running side by side may arrive in any order. Each entry joins a
    // text to its own proof: launch 3 pairs "launch 3" with "startup-id rv-sandbox-3_TIME3", so a
    // swapped proof gives a line that is not in here.
    QSet<QByteArray> expected;
    for (int i = 0; i < launches; ++i) {
        const QByteArray text = "launch " + QByteArray::number(i);
        const QByteArray itsProof = "startup-id rv-sandbox-" + QByteArray::number(i) + "_TIME" + QByteArray::number(i);
        expected.insert("message " + text.toHex() + ' ' + itsProof.toHex());
        later.push_back(std::make_unique<ScriptedProcess>());
        // Does not wait for the launch to end; waiting here would run them one after another and
        // they would never overlap.
        QVERIFY(later.back()->start(QStringLiteral(PEER_HELPER),
            { QStringLiteral("send"), QString::fromLatin1(id), QString::fromLatin1(text.toHex()),
                QString::fromLatin1(itsProof.toHex()) },
            QByteArray(), wrapper, env));
    }
    for (auto &launch : later)
        QVERIFY2(launch->waitForExit() && launch->exitedCleanly(), failureOf(*launch).constData());
    // Six lines are read, so a message delivered twice leaves at most five different entries and
    // the comparison fails, as it does for a missing one.
    QSet<QByteArray> received;
    for (int i = 0; i < launches; ++i)
        received.insert(first.waitForLine("message", 10000));
    QCOMPARE(received, expected);
    QVERIFY2(first.finish(), failureOf(first).constData());
}

QT_RAVLIN_TEST_MAIN(tst_Sandboxes)
#include "tst_sandboxes.moc"
