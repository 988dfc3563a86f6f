// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The activation proof file between a launch and the running instance, bent
// by a careless environment or by another process of the user: linked
// twice, dated ahead, made under a strict umask, left behind by launches
// that were killed. The running instance is the local peer alone (the peer
// helper), as a throwaway user (made with useradd, removed at the end) whose
// private directory lies in its home in a scratch directory; this process
// plants files there and connects as a launch would, its socket named after
// the proof. Everything here needs root and is skipped without it.
#include "peernames.h"
#include "scriptedprocess.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Plays the launch's side of a handover against a peer process and checks which proofs come
// through. The 22 random digits tie the steps together: plantProof puts them in a file name, and
// sendAsLaunch binds its socket to a name with the same digits, from which the peer finds the
// file. The peer answers on its output with a line of "message", the text in hex, and the proof in
// hex or "-" for none. The user is made once for the whole run, while home and application id are
// new for each test. A peer has to have started in that home before anything is planted there.
const QByteArray proof = QByteArrayLiteral("startup-id rv-proof_TIME42\n");

// A program that cannot be started, crashes, exits with another code than 0 or runs longer than 60
// s all give false, so a caller cannot tell these apart.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray failureOf(ScriptedProcess &process)
{
    return "exit status " + QByteArray::number(int(process.process().exitStatus())) + ", code "
        + QByteArray::number(process.process().exitCode()) + (process.running() ? ", still running" : "")
        + ", standard error:\n" + process.standardError();
}

// Eleven bytes of 0 to 255, each written as two hex digits, give 22 characters. Being random, they
// keep the several proofs of one test apart.
QByteArray randomDigits()
{
    QByteArray digits;
    for (int i = 0; i < 11; ++i)
        digits += char(QRandomGenerator::global()->bounded(256));
    return digits.toHex();
}

// Sets a file's times to now plus offset seconds.
bool dateFile(const QString &path, qint64 offset)
{
    // The first entry is the access time, the second the modification time; both get the same
    // value. An offset of -61 dates the file 61 s back, 3600 an hour ahead.
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += offset;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

// QtTest runs init() and cleanup() around each row of a data-driven test, so every row starts with
// an empty home and a peer of its own.
class tst_ProofHandover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void proofIsTakenOnlyUnbent_data();
    void proofIsTakenOnlyUnbent();
    void strictUmaskKeepsTheProof_data();
    void strictUmaskKeepsTheProof();
    void leftoversAreSwept();
    void killedLaunchLeavesNothing();

private:
    QStringList asUser(const QString &umask = QString()) const;
    QString privateDirectory() const;
    QString serverPath() const;
    bool startRunning(ScriptedProcess &running);
    QString plantProof(const QByteArray &digits, const QByteArray &contents);
    // Connects as a launch whose socket names the proof of digits, sends the
    // text and waits for the acknowledgement.
    bool sendAsLaunch(const QByteArray &digits, const QByteArray &text);

    // Empty when no user was made; cleanupTestCase() relies on that to know whether there is one
    // to delete.
    QString m_user;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_home;
    QString m_appId;
};

QStringList tst_ProofHandover::asUser(const QString &umask) const
{
    // The ids are changed in a child by setpriv, which then execs the program in its place; this
    // process stays root, as it must to plant and chown files.
    QStringList wrapper { QStandardPaths::findExecutable(QStringLiteral("setpriv")),
        QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
        QStringLiteral("--clear-groups") };
    // The umask is set by a shell between setpriv and the program. With sh -c, the first word
    // after the script becomes $0 and the rest $@, so the exec runs the program with its arguments
    // intact and under the same process id.
    if (!umask.isEmpty())
        wrapper << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                << QStringLiteral("umask %1 && exec \"$0\" \"$@\"").arg(umask);
    return wrapper;
}

QString tst_ProofHandover::privateDirectory() const
{
    return m_home + QLatin1Char('/') + PeerNames::homeDirectoryName();
}

QString tst_ProofHandover::serverPath() const
{
    // The name computed here ends in the suffix for this process, which is root. That suffix is
    // cut off by its length and replaced by the peer's user id in hex: for uid 1001 the path ends
    // in "-3e9".
    const QString ownName = PeerNames::serverName(m_appId);
    return privateDirectory() + QLatin1Char('/') + ownName.left(ownName.size() - PeerNames::sessionSuffix().size())
        + QLatin1Char('-') + QString::number(m_uid, 16);
}

void tst_ProofHandover::initTestCase()
{
    // A skip in initTestCase() skips every test of the class.
    if (::geteuid() != 0)
        QSKIP("runs only as root: it makes a throwaway user and starts processes as that user");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty())
        QSKIP("setpriv or useradd is not installed");
    // The process id keeps runs at the same time from asking for the same user name.
    m_user = QStringLiteral("rv34p%1").arg(QCoreApplication::applicationPid());
    // No home is created (-M), and the one named does not matter yet: init() points the account at
    // a new directory before each test. -U gives the user a group of its own.
    if (!run(QStringLiteral("useradd"),
            { QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-d"), QStringLiteral("/nonexistent"),
                QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), m_user })) {
        // Without this, cleanupTestCase() would try to delete a user that this run did not make.
        m_user.clear();
        QSKIP("useradd cannot make a throwaway user here");
    }
    // getpwnam() returns storage that a later call may overwrite, so the ids are copied out at
    // once.
    const passwd *user = ::getpwnam(m_user.toLatin1().constData());
    QVERIFY(user);
    m_uid = user->pw_uid;
    m_gid = user->pw_gid;
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/run/user/%1").arg(m_uid)),
        "the throwaway user has a runtime directory; its home would not be used");
}

void tst_ProofHandover::init()
{
    m_scratch.reset(new QTemporaryDir);
    QVERIFY(m_scratch->isValid());
    // QTemporaryDir makes its directory for the owner alone, here root. The throwaway user has to
    // pass through it to reach its home.
    QVERIFY(::chmod(QFile::encodeName(m_scratch->path()).constData(), 0755) == 0);
    m_home = m_scratch->filePath(QStringLiteral("home"));
    // Only the account's entry changes; the directory itself is made below and then given to the
    // user, since root creates it.
    QVERIFY(run(QStringLiteral("usermod"), { QStringLiteral("-d"), m_home, m_user }));
    const QByteArray home = QFile::encodeName(m_home);
    QVERIFY(::mkdir(home.constData(), 0700) == 0 && ::chown(home.constData(), m_uid, m_gid) == 0);
    m_appId = PeerNames::uniqueId(QStringLiteral("proof"));
}

void tst_ProofHandover::cleanup()
{
    m_scratch.reset();
}

void tst_ProofHandover::cleanupTestCase()
{
    if (!m_user.isEmpty())
        run(QStringLiteral("userdel"), { m_user });
}

bool tst_ProofHandover::startRunning(ScriptedProcess &running)
{
    // The variable would be inherited from root's session and lead the peer to a runtime directory
    // instead of the home under test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return running.start(QStringLiteral(PEER_HELPER),
        { QStringLiteral("first"), QString::fromLatin1(m_appId.toUtf8().toHex()) }, "ready", asUser(), env);
}

// Returns the path, or an empty string if any step failed. The private directory is not created
// here, so opening fails until a peer has made it. The file is dated now, which makes it
// acceptable unless the caller bends it afterwards.
QString tst_ProofHandover::plantProof(const QByteArray &digits, const QByteArray &contents)
{
    const QString path = privateDirectory() + QStringLiteral("/activation-") + QString::fromLatin1(digits);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    // Closing writes out what QFile still buffers, so the contents are complete before the file is
    // handed over. Root made it, and without the chown below it would be another user's file,
    // which the "owner" row expects to be refused.
    file.close();
    const QByteArray name = QFile::encodeName(path);
    if (::chmod(name.constData(), 0600) != 0 || ::chown(name.constData(), m_uid, m_gid) != 0)
        return QString();
    return path;
}

bool tst_ProofHandover::sendAsLaunch(const QByteArray &digits, const QByteArray &text)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = "rv" + digits;
    // An abstract socket address: sun_path starts with a zero byte, left by the initialisation,
    // and the name follows it.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    // The length is part of an abstract name, so trailing zeros must not be counted. With 22
    // digits the name has 24 bytes, and the size is 2 for the family, 1 for the zero and 24, thus
    // 27.
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    sockaddr_un server {};
    server.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(serverPath());
    std::memcpy(server.sun_path, path.constData(), size_t(path.size()));
    // The bind comes before the connect, so that the connection carries the name from its start.
    // From here on each step runs only if those before it succeeded, and the descriptor is closed
    // either way.
    bool done = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0
        && ::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server) == 0;
    const QByteArray frame = TestMessages::frame(text);
    done = done && ::write(fd, frame.constData(), size_t(frame.size())) == ssize_t(frame.size());
    char reply[3] = {};
    done = done && ::read(fd, reply, 3) == 3 && QByteArray(reply, 3) == "ack";
    if (fd >= 0)
        ::close(fd);
    return done;
}

void tst_ProofHandover::proofIsTakenOnlyUnbent_data()
{
    QTest::addColumn<QString>("bend");
    QTest::addColumn<bool>("taken");
    QTest::newRow("as a launch leaves it") << QStringLiteral("none") << true;
    // Each bent row changes one thing about an otherwise good proof. The dates lie on both sides
    // of the limits: 2 s ahead still passes and 10 s does not, and 61 s back is just past the
    // minute.
    QTest::newRow("a second link") << QStringLiteral("link") << false;
    QTest::newRow("dated an hour ahead") << QStringLiteral("ahead 3600") << false;
    QTest::newRow("dated 10 s ahead") << QStringLiteral("ahead 10") << false;
    // Within what a coarse file system clock may show.
    QTest::newRow("dated 2 s ahead") << QStringLiteral("ahead 2") << true;
    QTest::newRow("older than a minute") << QStringLiteral("ahead -61") << false;
    QTest::newRow("of another user") << QStringLiteral("owner") << false;
    QTest::newRow("larger than a proof") << QStringLiteral("large") << false;
}

void tst_ProofHandover::proofIsTakenOnlyUnbent()
{
    QFETCH(QString, bend);
    QFETCH(bool, taken);
    ScriptedProcess running;
    QVERIFY2(startRunning(running), failureOf(running).constData());

    const QByteArray digits = randomDigits();
    // A good proof has 27 bytes, far below these 5000.
    const QString path = plantProof(digits, bend == QLatin1String("large") ? QByteArray(5000, 'x') : proof);
    QVERIFY(!path.isEmpty());
    // The link lies outside the private directory but in the same scratch directory, as a hard
    // link cannot cross file systems.
    const QString link = m_scratch->filePath(QStringLiteral("link"));
    if (bend == QLatin1String("link"))
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
    else if (bend.startsWith(QLatin1String("ahead ")))
        QVERIFY(dateFile(path, bend.mid(6).toLongLong()));
    else if (bend == QLatin1String("owner"))
        QVERIFY(::chown(QFile::encodeName(path).constData(), 0, 0) == 0);

    // The message must be acknowledged in every row; a refused proof costs only the proof, shown
    // as "-".
    QVERIFY(sendAsLaunch(digits, "bent " + bend.toUtf8()));
    QCOMPARE(running.waitForLine("message", 10000),
        "message " + QByteArray("bent " + bend.toUtf8()).toHex() + ' ' + (taken ? proof.toHex() : QByteArray("-")));
    // Used or refused, it is gone; a second link stays as it was.
    QVERIFY(!QFileInfo::exists(path) || bend == QLatin1String("owner"));
    // Only the name in the private directory may go. Reading the other one back shows that the
    // contents were not emptied or overwritten on the way.
    if (bend == QLatin1String("link")) {
        QFile linked(link);
        QVERIFY(linked.open(QIODevice::ReadOnly));
        QCOMPARE(linked.readAll(), proof);
    }
    QVERIFY2(running.finish(), failureOf(running).constData());
}

void tst_ProofHandover::strictUmaskKeepsTheProof_data()
{
    QTest::addColumn<QString>("umask");
    // A file asked for with mode 0600 comes out as 0200 under umask 0477, which its owner cannot
    // read, and as 0000 under 0777.
    QTest::newRow("umask 0477") << QStringLiteral("0477");
    QTest::newRow("umask 0777") << QStringLiteral("0777");
}

void tst_ProofHandover::strictUmaskKeepsTheProof()
{
    QFETCH(QString, umask);
    ScriptedProcess running;
    QVERIFY2(startRunning(running), failureOf(running).constData());
    ScriptedProcess launch;
    const QByteArray text = "under umask " + umask.toUtf8();
    // Here a real launch makes the proof itself, since plantProof() sets the mode explicitly and
    // would hide the effect of the umask.
    QVERIFY(launch.start(QStringLiteral(PEER_HELPER),
        { QStringLiteral("send"), QString::fromLatin1(m_appId.toUtf8().toHex()), QString::fromLatin1(text.toHex()),
            QString::fromLatin1(proof.toHex()) },
        QByteArray(), asUser(umask)));
    QVERIFY2(launch.waitForExit() && launch.exitedCleanly(), failureOf(launch).constData());
    QCOMPARE(running.waitForLine("message", 10000), "message " + text.toHex() + ' ' + proof.toHex());
    // QDir::System also lists entries that are not regular files, so a leftover of another kind
    // would show too.
    QCOMPARE(QDir(privateDirectory()).entryList({ QStringLiteral("activation-*") }, QDir::System | QDir::Files),
        QStringList());
    QVERIFY2(running.finish(), failureOf(running).constData());
}

void tst_ProofHandover::leftoversAreSwept()
{
    // What launches killed while they waited left: their proofs, and one
    // made just now by a launch that is still on its way.
    ScriptedProcess earlier;
    // This instance is run only so that the private directory exists to plant files in.
    QVERIFY2(startRunning(earlier), failureOf(earlier).constData());
    QVERIFY2(earlier.finish(), failureOf(earlier).constData());
    const QString stale = plantProof(randomDigits(), proof);
    const QString ahead = plantProof(randomDigits(), proof);
    const QString fresh = plantProof(randomDigits(), proof);
    // The third file keeps its date of now and must outlive both sweeps, which holds while it is
    // less than a minute old.
    QVERIFY(dateFile(stale, -61) && dateFile(ahead, 3600));

    // As a running instance starts.
    ScriptedProcess running;
    QVERIFY2(startRunning(running), failureOf(running).constData());
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(ahead));
    QVERIFY(QFileInfo::exists(fresh));

    // As it reads a proof.
    const QString later = plantProof(randomDigits(), proof);
    // Planted after the start, so only the sweep that goes with reading a proof can remove it. The
    // message below, with a good proof, sets that off.
    QVERIFY(dateFile(later, -120));
    const QByteArray digits = randomDigits();
    QVERIFY(!plantProof(digits, proof).isEmpty());
    QVERIFY(sendAsLaunch(digits, "after the killed ones"));
    QCOMPARE(running.waitForLine("message", 10000),
        "message " + QByteArray("after the killed ones").toHex() + ' ' + proof.toHex());
    QVERIFY(!QFileInfo::exists(later));
    QVERIFY(QFileInfo::exists(fresh));
    QVERIFY2(running.finish(), failureOf(running).constData());
}

void tst_ProofHandover::killedLaunchLeavesNothing()
{
    // The running instance stops taking connections; a launch connects,
    // writes its message, waits for the reply and is killed.
    ScriptedProcess running;
    QVERIFY2(startRunning(running), failureOf(running).constData());
    // The kernel still queues connections for a stopped process that listens, so the launch can
    // connect and write but gets no reply.
    QVERIFY(::kill(pid_t(running.processId()), SIGSTOP) == 0);
    ScriptedProcess launch;
    const QByteArray text = QByteArrayLiteral("killed while it waited");
    QVERIFY(launch.start(QStringLiteral(PEER_HELPER),
        { QStringLiteral("send"), QString::fromLatin1(m_appId.toUtf8().toHex()), QString::fromLatin1(text.toHex()),
            QString::fromLatin1(proof.toHex()) },
        QByteArray(), asUser()));
    const auto proofs = [this] {
        return QDir(privateDirectory()).entryList({ QStringLiteral("activation-*") }, QDir::System | QDir::Files);
    };
    QVERIFY(QTest::qWaitFor([&] { return !proofs().isEmpty(); }, 10000));
    // The file's appearance shows only that the proof was made; the pause gives the launch time to
    // connect, write and start waiting.
    QTest::qWait(200);
    launch.kill();
    // A killed process cannot clean up after itself, so its proof is still there.
    QCOMPARE(proofs().size(), 1);

    // Its connection still names the proof: taken with it (the message of
    // a sender that gave up is dropped), and gone.
    QVERIFY(::kill(pid_t(running.processId()), SIGCONT) == 0);
    QVERIFY(QTest::qWaitFor([&] { return proofs().isEmpty(); }, 10000));
    // An ordinary handover afterwards shows that the instance still serves launches after the
    // abandoned connection.
    const QByteArray digits = randomDigits();
    QVERIFY(!plantProof(digits, proof).isEmpty());
    QVERIFY(sendAsLaunch(digits, "next"));
    QCOMPARE(running.waitForLine("message", 10000), "message " + QByteArray("next").toHex() + ' ' + proof.toHex());
    QVERIFY2(running.finish(), failureOf(running).constData());
}

QT_RAVLIN_TEST_MAIN(tst_ProofHandover)
#include "tst_proofhandover.moc"
