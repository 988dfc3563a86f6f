// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A careless or hostile environment around a user's own launches: a strict
// umask, a very long home, a home whose parent another user can write and
// swaps, a private directory swapped for a symlink, no /proc (a minimal
// container, made here with a mount namespace of the launch's own). The launches run as a
// throwaway user (made with useradd, removed at the end) whose home each test
// sets; everything here needs root and is skipped without it.
#include "helperprocess.h"
#include "peernames.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray unavailable = QByteArrayLiteral("QtLocalPeer: single instance unavailable, ");
const QByteArray listenFailed = QByteArrayLiteral("listen on local socket failed");
const QByteArray noSafeWay = QByteArrayLiteral("no safe way leads to the sockets in ");

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool makeDirectory(const QString &path, mode_t mode, uid_t uid, gid_t gid)
{
    const QByteArray name = native(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0
        && ::lchown(name.constData(), uid, gid) == 0;
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(native(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

// A listening socket at path that counts who connects; -1 when it cannot be
// made.
int listeningSocket(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0
        && (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0
            || ::chmod(name.constData(), 0666) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The connections that reached the listening socket fd (closing them).
int connectionsTo(int fd)
{
    int count = 0;
    for (int connection; (connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count)
        ::close(connection);
    return count;
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class tst_HostileEnvironment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void umaskNeverBreaksLaterLaunches_data();
    void umaskNeverBreaksLaterLaunches();
    void longHomeStillGivesOneInstance();
    void swappedDirectoryNeverLeadsElsewhere_data();
    void swappedDirectoryNeverLeadsElsewhere();
    void withoutProcNoPathAnotherUserCouldRedirect_data();
    void withoutProcNoPathAnotherUserCouldRedirect();

private:
    QStringList asVictim(const QString &umask = QString()) const;
    // As asVictim(), in a mount namespace of its own whose /proc is empty.
    QStringList asVictimWithoutProc() const;
    bool setHome(const QString &home);
    QString privateDirectory() const { return m_home + QLatin1Char('/') + PeerNames::homeDirectoryName(); }
    QString serverName() const;
    QStringList launchArguments(const QString &message) const;

    QString m_setpriv;
    // Whether a process can be given a mount namespace with an empty /proc
    // here (not, for instance, in a chroot whose root is no mount point).
    bool m_canHideProc = false;
    QString m_user;
    uid_t m_victim = 0;
    gid_t m_victimGroup = 0;
    uid_t m_other = 0;
    gid_t m_otherGroup = 0;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_home;
    QString m_appId;
    QProcessEnvironment m_environment;
};

QStringList tst_HostileEnvironment::asVictim(const QString &umask) const
{
    QStringList wrapper { m_setpriv, QStringLiteral("--reuid=%1").arg(m_victim),
        QStringLiteral("--regid=%1").arg(m_victimGroup), QStringLiteral("--clear-groups") };
    if (!umask.isEmpty())
        wrapper << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                << QStringLiteral("umask %1 && exec \"$0\" \"$@\"").arg(umask);
    return wrapper;
}

QStringList tst_HostileEnvironment::asVictimWithoutProc() const
{
    return QStringList { QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
        QStringLiteral("private"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
        QStringLiteral("mount -t tmpfs none /proc && exec \"$0\" \"$@\"") }
    + asVictim();
}

bool tst_HostileEnvironment::setHome(const QString &home)
{
    m_home = home;
    return run(QStringLiteral("usermod"), { QStringLiteral("-d"), home, m_user });
}

QString tst_HostileEnvironment::serverName() const
{
    const QString ownName = PeerNames::serverName(m_appId);
    return ownName.left(ownName.size() - PeerNames::sessionSuffix().size()) + QLatin1Char('-')
        + QString::number(m_victim, 16);
}

QStringList tst_HostileEnvironment::launchArguments(const QString &message) const
{
    return HelperProcess::idArguments(m_appId)
        + QStringList { QStringLiteral("--auto"), QString::fromLatin1(message.toUtf8().toHex()) };
}

void tst_HostileEnvironment::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("runs only as root: it makes a throwaway user and starts processes as that user");
    m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (m_setpriv.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty())
        QSKIP("setpriv or useradd is not installed");
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("there is no user nobody");
    m_other = nobody->pw_uid;
    m_otherGroup = nobody->pw_gid;

    m_user = QStringLiteral("rv24e%1").arg(QCoreApplication::applicationPid());
    if (!run(QStringLiteral("useradd"),
            { QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-d"), QStringLiteral("/nonexistent"),
                QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), m_user }))
        QSKIP("useradd cannot make a throwaway user here");
    const passwd *victim = ::getpwnam(m_user.toLatin1().constData());
    QVERIFY(victim);
    m_victim = victim->pw_uid;
    m_victimGroup = victim->pw_gid;
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/run/user/%1").arg(m_victim)),
        "the throwaway user has a runtime directory; its home would not be used");
    QStringList probe = asVictimWithoutProc();
    probe.append(QStringLiteral("/bin/true"));
    m_canHideProc = run(probe.takeFirst(), probe);
}

void tst_HostileEnvironment::init()
{
    m_scratch.reset(new QTemporaryDir);
    QVERIFY(m_scratch->isValid());
    QVERIFY(::chmod(native(m_scratch->path()).constData(), 0755) == 0);
    m_appId = PeerNames::uniqueId(QStringLiteral("hostenv"));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Qt's own runtime directory of the victim goes with the scratch directory.
    const QString temp = m_scratch->filePath(QStringLiteral("tmp"));
    QVERIFY(makeDirectory(temp, 01777, 0, 0));
    m_environment.insert(QStringLiteral("TMPDIR"), temp);
}

void tst_HostileEnvironment::cleanup()
{
    m_scratch.reset();
}

void tst_HostileEnvironment::cleanupTestCase()
{
    if (!m_user.isEmpty() && m_victim != 0)
        run(QStringLiteral("userdel"), { m_user });
}

void tst_HostileEnvironment::umaskNeverBreaksLaterLaunches_data()
{
    QTest::addColumn<QString>("umask");
    // The mode an earlier process left the private directory with; -1 for
    // none yet.
    QTest::addColumn<int>("leftMode");
    QTest::addColumn<bool>("works");
    QTest::newRow("umask 0277") << QStringLiteral("0277") << -1 << true;
    QTest::newRow("umask 0777") << QStringLiteral("0777") << -1 << true;
    QTest::newRow("left 0500 by an earlier process") << QStringLiteral("0022") << 0500 << true;
    QTest::newRow("left 0000 by an earlier process") << QStringLiteral("0022") << 0 << true;
    QTest::newRow("left open to others") << QStringLiteral("0022") << 0755 << false;
}

void tst_HostileEnvironment::umaskNeverBreaksLaterLaunches()
{
    QFETCH(QString, umask);
    QFETCH(int, leftMode);
    QFETCH(bool, works);
    QVERIFY(setHome(m_scratch->filePath(QStringLiteral("home"))));
    QVERIFY(makeDirectory(m_home, 0700, m_victim, m_victimGroup));
    if (leftMode >= 0)
        QVERIFY(makeDirectory(privateDirectory(), mode_t(leftMode), m_victim, m_victimGroup));

    // The running instance and a launch under the umask, then the other way
    // round: each pair meets.
    for (const bool runningUnderUmask : { true, false }) {
        HelperProcess running;
        HelperProcess launch;
        QVERIFY(running.start(
            HelperProcess::idArguments(m_appId), asVictim(runningUnderUmask ? umask : QString()), m_environment));
        QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
        const QString text = QStringLiteral("launch under umask %1").arg(umask);
        QVERIFY(launch.start(launchArguments(text), asVictim(runningUnderUmask ? QString() : umask), m_environment));
        if (works) {
            QVERIFY(launch.waitForExit());
            QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
            QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(text));
        } else {
            // Refused with a clear reason: an independent instance.
            QVERIFY(!launch.waitForLine("ready").isEmpty());
            QVERIFY(launch.finish());
            QVERIFY(launch.standardError().contains(unavailable));
        }
        QVERIFY(running.finish());
        QCOMPARE(running.standardError().contains(unavailable), !works);
        QVERIFY2(!running.standardError().contains(listenFailed), running.standardError().constData());
    }
    QCOMPARE(int(modeOf(privateDirectory())), works ? 0700 : leftMode);
    if (works) {
        for (const QString &name : entries(privateDirectory())) {
            const mode_t mode = modeOf(privateDirectory() + QLatin1Char('/') + name);
            QVERIFY2((mode & 0600) == 0600 && (mode & 077) == 0, qPrintable(name));
        }
    }
}

void tst_HostileEnvironment::longHomeStillGivesOneInstance()
{
    // A home whose socket path is 200 bytes, far beyond what a socket
    // address holds.
    const QString start = m_scratch->filePath(QStringLiteral("h"));
    const int socketPathSize
        = (start + QLatin1Char('/') + PeerNames::homeDirectoryName() + QLatin1Char('/') + serverName()).toUtf8().size();
    QVERIFY(socketPathSize < 200);
    QVERIFY(setHome(start + QString(200 - socketPathSize, QLatin1Char('h'))));
    QVERIFY(makeDirectory(m_home, 0700, m_victim, m_victimGroup));
    const QString socketPath = privateDirectory() + QLatin1Char('/') + serverName();
    QCOMPARE(socketPath.toUtf8().size(), 200);

    HelperProcess running;
    QVERIFY(running.start(HelperProcess::idArguments(m_appId), asVictim(), m_environment));
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    QVERIFY(QFileInfo(socketPath).exists());
    for (int i = 0; i < 3; ++i) {
        HelperProcess launch;
        const QString text = QStringLiteral("from a long home %1").arg(i);
        QVERIFY(launch.start(launchArguments(text), asVictim(), m_environment));
        QVERIFY(launch.waitForExit());
        QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
        QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(text));
    }
    QVERIFY(running.finish());
    QVERIFY2(running.standardError().isEmpty() || !running.standardError().contains("QtLocalPeer"),
        running.standardError().constData());
    QVERIFY2(!running.standardError().contains(listenFailed), running.standardError().constData());
}

void tst_HostileEnvironment::swappedDirectoryNeverLeadsElsewhere_data()
{
    QTest::addColumn<bool>("homeSwapped");
    QTest::addColumn<bool>("withProc");
    // Another user who can write the home's parent swaps the home for a
    // directory of its own, open to everyone, with a server of its own where
    // the private directory's would be.
    QTest::newRow("home swapped by another user") << true << true;
    // Then the plain path is all that is left to a launch that does not
    // reach its directory through /proc, and it must not take it.
    QTest::newRow("home swapped by another user, launches without /proc") << true << false;
    // The user's own process swaps the private directory for a symlink to
    // another directory of the user.
    QTest::newRow("private directory swapped for a symlink") << false << true;
}

void tst_HostileEnvironment::swappedDirectoryNeverLeadsElsewhere()
{
    QFETCH(bool, homeSwapped);
    QFETCH(bool, withProc);
#ifdef __SANITIZE_ADDRESS__
    if (!withProc)
        QSKIP("AddressSanitizer's runtime needs /proc as the process starts");
#endif
    if (!withProc && !m_canHideProc)
        QSKIP("no mount namespace with an empty /proc can be made here (unshare --mount failed)");
    const QString parent = m_scratch->filePath(QStringLiteral("homes"));
    QVERIFY(makeDirectory(parent, homeSwapped ? 0777 : 0755, 0, 0));
    QVERIFY(setHome(parent + QStringLiteral("/victim")));
    QVERIFY(makeDirectory(m_home, 0700, m_victim, m_victimGroup));
    QVERIFY(makeDirectory(privateDirectory(), 0700, m_victim, m_victimGroup));
    // What is swapped in: the two entries trade places atomically, so the
    // path always names one of them.
    const QString swappedIn = homeSwapped ? parent + QStringLiteral("/other") : m_home + QStringLiteral("/other");
    QVERIFY(homeSwapped ? makeDirectory(swappedIn, 0777, m_other, m_otherGroup)
                        : makeDirectory(swappedIn, 0700, m_victim, m_victimGroup));
    // Where the private directory's socket would be in the directory
    // swapped in.
    const QString planted = swappedIn + QLatin1Char('/') + PeerNames::homeDirectoryName();
    int plantedServer = -1;
    if (homeSwapped) {
        QVERIFY(makeDirectory(planted, 0777, m_other, m_otherGroup));
        plantedServer = listeningSocket(planted + QLatin1Char('/') + serverName());
        QVERIFY(plantedServer >= 0);
    }
    const QByteArray target = native(homeSwapped ? m_home : privateDirectory());
    QByteArray standIn = native(swappedIn);
    if (!homeSwapped) {
        standIn = native(m_home + QStringLiteral("/link"));
        QVERIFY(::symlink(native(swappedIn).constData(), standIn.constData()) == 0);
        QVERIFY(::lchown(standIn.constData(), m_victim, m_victimGroup) == 0);
    }

    std::atomic<bool> stop(false);
    std::atomic<int> swaps(0);
    std::thread swapper([&] {
        while (!stop) {
            if (::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, standIn.constData(), RENAME_EXCHANGE) != 0)
                break;
            ++swaps;
            std::this_thread::sleep_for(std::chrono::microseconds(200 + swaps % 7 * 300));
        }
        // The real one back in its place.
        if (swaps % 2 == 1)
            ::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, standIn.constData(), RENAME_EXCHANGE);
    });

    std::vector<std::unique_ptr<HelperProcess>> launches;
    for (int round = 0; round < 5; ++round) {
        std::vector<std::unique_ptr<HelperProcess>> batch;
        for (int i = 0; i < 8; ++i) {
            batch.push_back(std::make_unique<HelperProcess>());
            QVERIFY(batch.back()->start(launchArguments(QStringLiteral("swap %1 %2").arg(round).arg(i)),
                withProc ? asVictim() : asVictimWithoutProc(), m_environment));
        }
        for (auto &launch : batch) {
            // A launch that became an instance stays; the others end.
            QVERIFY(QTest::qWaitFor(
                [&] { return !launch->running() || !launch->linesStartingWith("ready").isEmpty(); }, 60000));
            launches.push_back(std::move(launch));
        }
    }
    stop = true;
    swapper.join();
    QVERIFY(swaps > 0);

    // Nothing of the victim's went into the directory swapped in, nothing
    // reached the server there, and at most one launch became the running
    // instance.
    if (homeSwapped) {
        QCOMPARE(entries(swappedIn), QStringList { PeerNames::homeDirectoryName() });
        QCOMPARE(entries(planted), QStringList { serverName() });
        const int reached = connectionsTo(plantedServer);
        ::close(plantedServer);
        QCOMPARE(reached, 0);
    } else {
        QCOMPARE(entries(swappedIn), QStringList());
    }
    QVERIFY(QFileInfo(privateDirectory()).isDir() && !QFileInfo(privateDirectory()).isSymLink());
    int instances = 0;
    int delivered = 0;
    int independent = 0;
    for (auto &launch : launches) {
        if (launch->running()) {
            QVERIFY(launch->finish());
            if (launch->standardError().contains(unavailable))
                ++independent;
            else
                ++instances;
        } else {
            QVERIFY(launch->exitedCleanly() || launch->standardError().contains(unavailable));
            delivered += launch->exitedCleanly() ? 1 : 0;
            independent += launch->exitedCleanly() ? 0 : 1;
        }
        QVERIFY2(!launch->standardError().contains(listenFailed), launch->standardError().constData());
    }
    qInfo("%d swaps; of %d launches %d delivered, %d independent (the directory was swapped away), %d running",
        int(swaps), int(launches.size()), delivered, independent, instances);
    QVERIFY(instances <= 1);
    // Without /proc they still meet, from within the directory.
    QVERIFY(withProc || delivered > 0);
}

void tst_HostileEnvironment::withoutProcNoPathAnotherUserCouldRedirect_data()
{
    // The home's parent can be written by another user.
    QTest::addColumn<bool>("parentOpenToOthers");
    // The system refuses a thread a working directory of its own.
    QTest::addColumn<bool>("threadsRefused");
    QTest::addColumn<bool>("meet");
    // The plain path, found without /proc, is safe.
    QTest::newRow("a tree only root and the user can change") << false << false << true;
    QTest::newRow("a tree only root and the user can change, threads refused") << false << true << true;
    // The bare name from a thread working in the directory.
    QTest::newRow("a parent another user can write") << true << false << true;
    // No safe way is left: both say so and run on their own.
    QTest::newRow("a parent another user can write, threads refused") << true << true << false;
}

void tst_HostileEnvironment::withoutProcNoPathAnotherUserCouldRedirect()
{
    QFETCH(bool, parentOpenToOthers);
    QFETCH(bool, threadsRefused);
    QFETCH(bool, meet);
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's runtime needs /proc as the process starts");
#endif
    if (!m_canHideProc)
        QSKIP("no mount namespace with an empty /proc can be made here (unshare --mount failed)");
    const QByteArray refused = unavailable + noSafeWay;
    const QString parent = m_scratch->filePath(QStringLiteral("homes"));
    QVERIFY(makeDirectory(parent, parentOpenToOthers ? 0777 : 0755, 0, 0));
    QVERIFY(setHome(parent + QStringLiteral("/victim")));
    QVERIFY(makeDirectory(m_home, 0700, m_victim, m_victimGroup));
    const QStringList refusal = threadsRefused ? QStringList { QStringLiteral("--deny-unshare") } : QStringList();

    HelperProcess running;
    QVERIFY(running.start(HelperProcess::idArguments(m_appId) + refusal, asVictimWithoutProc(), m_environment));
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    HelperProcess launch;
    const QString text = QStringLiteral("without /proc");
    QVERIFY(launch.start(launchArguments(text) + refusal, asVictimWithoutProc(), m_environment));
    if (meet) {
        QVERIFY(launch.waitForExit());
        QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
        QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(text));
    } else {
        QVERIFY(!launch.waitForLine("ready").isEmpty());
        QVERIFY(launch.finish());
        QVERIFY2(launch.standardError().contains(refused), launch.standardError().constData());
    }
    QVERIFY(running.finish());
    QCOMPARE(running.standardError().contains(refused), !meet);
    QVERIFY2(!running.standardError().contains(listenFailed), running.standardError().constData());
}

QT_RAVLIN_TEST_MAIN(tst_HostileEnvironment)
#include "tst_hostileenvironment.moc"
