// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Another user on the same machine plants files, links and servers where a
// single-instance application might look, before the application starts. The
// victim runs as a user id of its own without an entry in the password
// database (so it has no home), with or without a runtime directory that the
// test makes for it as the login manager would; the other user is nobody.
// Everything here needs root to switch users and is skipped without it.
#include "helperprocess.h"
#include "peernames.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include <memory>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray unavailable = QByteArrayLiteral("QtLocalPeer: single instance unavailable, ");

QByteArray hex(const QString &text)
{
    return text.toUtf8().toHex();
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool ownTo(const QString &path, uid_t uid, gid_t gid)
{
    return ::lchown(native(path).constData(), uid, gid) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(native(path).constData(), mode) == 0;
}

bool makeDirectory(const QString &path, mode_t mode, uid_t uid, gid_t gid)
{
    return ::mkdir(native(path).constData(), mode) == 0 && setMode(path, mode) && ownTo(path, uid, gid);
}

bool makeFile(const QString &path, uid_t uid, gid_t gid)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && ownTo(path, uid, gid);
}

bool makeLink(const QString &target, const QString &path, uid_t uid, gid_t gid)
{
    return ::symlink(native(target).constData(), native(path).constData()) == 0 && ownTo(path, uid, gid);
}

// A socket file whose server is gone, as a process that died leaves it.
bool makeDeadSocket(const QString &path, uid_t uid, gid_t gid)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && ownTo(path, uid, gid);
}

// Removes a file, link, socket or whole directory tree, never following a link.
void removeEntry(const QString &path)
{
    struct stat info;
    if (::lstat(native(path).constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(native(path).constData());
}

// "d" directory, "l" symlink, "f" file, "s" socket, "" nothing, then the owner.
QString describe(const QString &path)
{
    struct stat info;
    if (::lstat(native(path).constData(), &info) != 0)
        return QString();
    const char *type = S_ISDIR(info.st_mode) ? "d" : S_ISLNK(info.st_mode) ? "l" : S_ISSOCK(info.st_mode) ? "s" : "f";
    QString text = QLatin1String(type) + QLatin1Char(' ') + QString::number(info.st_uid);
    if (S_ISREG(info.st_mode))
        text += QLatin1Char(' ') + QString::number(info.st_size);
    return text;
}

QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

} // namespace

class tst_Squats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void plantedBeforeTheFirstLaunch_data();
    void plantedBeforeTheFirstLaunch();
    void senderRefusesServerOfAnotherUser();

private:
    QStringList asUser(uid_t uid, gid_t gid) const;
    QStringList asVictim() const { return asUser(m_victim, m_victim); }
    QStringList asOther() const { return asUser(m_other, m_otherGroup); }
    bool makeRuntimeDirectory(mode_t mode, uid_t owner);
    bool startVictim(HelperProcess &helper);

    QString m_setpriv;
    uid_t m_victim = 0;
    uid_t m_other = 0;
    gid_t m_otherGroup = 0;
    bool m_madeRunUser = false;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_sharedTemp; // world-writable and sticky, as /tmp is
    QString m_bait; // the victim's own files, where the links point
    QString m_runtime; // /run/user/<victim>
    QString m_place; // the victim's private directory in it
    QString m_oldPlace; // /tmp/qt-ravlin-<victim>
    QString m_appId;
    QString m_serverName;
    QProcessEnvironment m_environment;
};

QStringList tst_Squats::asUser(uid_t uid, gid_t gid) const
{
    return { m_setpriv, QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
        QStringLiteral("--clear-groups") };
}

bool tst_Squats::makeRuntimeDirectory(mode_t mode, uid_t owner)
{
    return makeDirectory(m_runtime, mode, owner, owner == m_victim ? m_victim : m_otherGroup);
}

bool tst_Squats::startVictim(HelperProcess &helper)
{
    return helper.start(HelperProcess::idArguments(m_appId), asVictim(), m_environment);
}

void tst_Squats::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("runs only as root: it starts processes as other users");
    m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (m_setpriv.isEmpty())
        QSKIP("setpriv is not installed");
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("there is no user nobody");
    m_other = nobody->pw_uid;
    m_otherGroup = nobody->pw_gid;

    // A user id that nothing on this machine uses.
    m_victim = uid_t(2000000000u + uint(QCoreApplication::applicationPid() % 100000) * 10u);
    while (::getpwuid(m_victim) || QFileInfo::exists(QStringLiteral("/run/user/%1").arg(m_victim))
        || QFileInfo::exists(QStringLiteral("/tmp/qt-ravlin-%1").arg(m_victim)))
        ++m_victim;
    m_runtime = QStringLiteral("/run/user/%1").arg(m_victim);
    m_place = m_runtime + QStringLiteral("/qt-ravlin");
    m_oldPlace = QStringLiteral("/tmp/qt-ravlin-%1").arg(m_victim);

    // A fresh container may have no /run/user yet.
    if (!QFileInfo::exists(QStringLiteral("/run/user"))) {
        if (!makeDirectory(QStringLiteral("/run/user"), 0755, 0, 0))
            QSKIP("cannot make /run/user");
        m_madeRunUser = true;
    }
    // Qt makes its own runtime directory in TMPDIR when XDG_RUNTIME_DIR is
    // unset; the probe's goes with its scratch directory.
    QTemporaryDir probeTemp;
    QVERIFY(probeTemp.isValid() && setMode(probeTemp.path(), 01777));
    QProcessEnvironment probeEnvironment = QProcessEnvironment::systemEnvironment();
    probeEnvironment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    probeEnvironment.insert(QStringLiteral("TMPDIR"), probeTemp.path());
    HelperProcess probe;
    if (!probe.start(HelperProcess::idArguments(QStringLiteral("probe")), asVictim(), probeEnvironment)
        || !probe.finish())
        QSKIP(qPrintable(QStringLiteral("the helper does not run as another user: ")
            + QString::fromLocal8Bit(probe.standardError())));
}

void tst_Squats::init()
{
    m_scratch.reset(new QTemporaryDir);
    QVERIFY(m_scratch->isValid());
    QVERIFY(setMode(m_scratch->path(), 0755));
    m_sharedTemp = m_scratch->filePath(QStringLiteral("tmp"));
    m_bait = m_scratch->filePath(QStringLiteral("bait"));
    QVERIFY(makeDirectory(m_sharedTemp, 01777, 0, 0));
    QVERIFY(makeDirectory(m_bait, 0700, m_victim, m_victim));

    m_appId = PeerNames::uniqueId(QStringLiteral("squat"));
    const QString ownName = PeerNames::serverName(m_appId);
    m_serverName = ownName.left(ownName.size() - PeerNames::sessionSuffix().size()) + QLatin1Char('-')
        + QString::number(m_victim, 16);

    // As a cron job would start it: no runtime directory in the environment,
    // the shared temporary directory.
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    m_environment.insert(QStringLiteral("TMPDIR"), m_sharedTemp);
}

void tst_Squats::cleanup()
{
    removeEntry(m_runtime);
    removeEntry(m_oldPlace);
    m_scratch.reset();
}

void tst_Squats::cleanupTestCase()
{
    if (m_madeRunUser)
        QDir().rmdir(QStringLiteral("/run/user"));
}

void tst_Squats::plantedBeforeTheFirstLaunch_data()
{
    QTest::addColumn<QString>("squat");
    QTest::addColumn<bool>("works");
    // Where earlier builds looked, or TMPDIR points: ignored now.
    QTest::newRow("old private directory as a directory") << QStringLiteral("old place directory") << true;
    QTest::newRow("old private directory as a symlink") << QStringLiteral("old place symlink") << true;
    QTest::newRow("old private directory as a file") << QStringLiteral("old place file") << true;
    QTest::newRow("lock file name as a file") << QStringLiteral("lock file") << true;
    QTest::newRow("lock file name as a directory") << QStringLiteral("lock directory") << true;
    QTest::newRow("lock file name as a symlink") << QStringLiteral("lock symlink") << true;
    QTest::newRow("socket at the server name") << QStringLiteral("server socket") << true;
    QTest::newRow("dead socket at the server name") << QStringLiteral("server dead socket") << true;
    QTest::newRow("plain file at the server name") << QStringLiteral("server file") << true;
    // The private directory itself unfit: a clear error, never a claim.
    QTest::newRow("no runtime directory and no home") << QStringLiteral("no runtime") << false;
    QTest::newRow("runtime directory open to others") << QStringLiteral("runtime open") << false;
    QTest::newRow("runtime directory of another user") << QStringLiteral("runtime foreign") << false;
    QTest::newRow("private directory as a symlink") << QStringLiteral("place symlink") << false;
    QTest::newRow("private directory as a file") << QStringLiteral("place file") << false;
    QTest::newRow("private directory of another user") << QStringLiteral("place foreign") << false;
}

void tst_Squats::plantedBeforeTheFirstLaunch()
{
    QFETCH(QString, squat);
    QFETCH(bool, works);
    const QString oldLock = m_sharedTemp + QLatin1Char('/') + m_serverName + QStringLiteral("-lockfile");
    const QString oldServer = m_sharedTemp + QLatin1Char('/') + m_serverName;

    if (squat == QLatin1String("runtime open"))
        QVERIFY(makeRuntimeDirectory(0755, m_victim));
    else if (squat == QLatin1String("runtime foreign"))
        QVERIFY(makeRuntimeDirectory(0700, m_other));
    else if (squat != QLatin1String("no runtime"))
        QVERIFY(makeRuntimeDirectory(0700, m_victim));

    // What the other user planted, and where.
    QString planted;
    HelperProcess squatter;
    if (squat == QLatin1String("old place directory")) {
        planted = m_oldPlace;
        QVERIFY(makeDirectory(planted, 0777, m_other, m_otherGroup));
    } else if (squat == QLatin1String("old place symlink")) {
        planted = m_oldPlace;
        QVERIFY(makeLink(m_bait, planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("old place file")) {
        planted = m_oldPlace;
        QVERIFY(makeFile(planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("lock file")) {
        planted = oldLock;
        QVERIFY(makeFile(planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("lock directory")) {
        planted = oldLock;
        QVERIFY(makeDirectory(planted, 0777, m_other, m_otherGroup));
    } else if (squat == QLatin1String("lock symlink")) {
        planted = oldLock;
        QVERIFY(makeLink(m_bait + QStringLiteral("/lockfile"), planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("server socket")) {
        planted = oldServer;
        QVERIFY(squatter.start(HelperProcess::idArguments(m_appId), asOther(), m_environment));
        QCOMPARE(squatter.ask("squat " + native(planted)), QByteArray("squat 1"));
    } else if (squat == QLatin1String("server dead socket")) {
        planted = oldServer;
        QVERIFY(makeDeadSocket(planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("server file")) {
        planted = oldServer;
        QVERIFY(makeFile(planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("place symlink")) {
        planted = m_place;
        QVERIFY(makeLink(m_bait, planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("place file")) {
        planted = m_place;
        QVERIFY(makeFile(planted, m_other, m_otherGroup));
    } else if (squat == QLatin1String("place foreign")) {
        planted = m_place;
        QVERIFY(makeDirectory(planted, 0700, m_other, m_otherGroup));
    }
    const QString plantedBefore = planted.isEmpty() ? QString() : describe(planted);

    const QString secret = QStringLiteral("secret for the running instance");
    HelperProcess first;
    HelperProcess second;
    QVERIFY(startVictim(first));
    QCOMPARE(first.ask("isRunning"), QByteArray("isRunning 0"));
    QVERIFY(startVictim(second));
    if (works) {
        QCOMPARE(second.ask("isRunning"), QByteArray("isRunning 1"));
        QVERIFY(second.ask("send 20000 " + hex(secret)).startsWith("send 1"));
        QCOMPARE(first.waitForLine("message"), "message " + TestMessages::digest(secret));
    } else {
        // Nobody claims that another instance runs.
        QCOMPARE(second.ask("isRunning"), QByteArray("isRunning 0"));
        QVERIFY(second.ask("send 2000 " + hex(secret)).startsWith("send 0"));
    }
    QVERIFY(second.finish());
    QVERIFY(first.finish());
    QCOMPARE(first.standardError().count(unavailable), works ? 0 : 1);
    QCOMPARE(second.standardError().count(unavailable), works ? 0 : 1);
    if (!works)
        QVERIFY2(first.standardError().contains(native(m_runtime)), first.standardError().constData());

    // Nothing was written where the other user pointed, nor anywhere that
    // others can write, and nothing reached the other user.
    QCOMPARE(entries(m_bait), QStringList());
    if (!planted.isEmpty()) {
        QCOMPARE(describe(planted), plantedBefore);
        if (QFileInfo(planted).isDir() && !QFileInfo(planted).isSymLink())
            QCOMPARE(entries(planted), QStringList());
    }
    QString expectedShared;
    if (planted.startsWith(m_sharedTemp))
        expectedShared = QFileInfo(planted).fileName();
    // Without XDG_RUNTIME_DIR, Qt's platform start makes "runtime-<user>" in
    // the temporary directory; that one is not ours.
    const QStringList shared = entries(m_sharedTemp).filter(QRegularExpression(QStringLiteral("^(?!runtime-)")));
    QCOMPARE(shared.join(QLatin1Char(' ')), expectedShared);
    if (!planted.startsWith(m_oldPlace))
        QVERIFY(!QFileInfo::exists(m_oldPlace));
    if (squatter.process().state() != QProcess::NotRunning) {
        QVERIFY(squatter.finish());
        QCOMPARE(squatter.linesStartingWith("heard"), QList<QByteArray>());
    }
}

void tst_Squats::senderRefusesServerOfAnotherUser()
{
    // Only root can put a server into the victim's private directory; to the
    // victim it is a server of another user like any other.
    QVERIFY(makeRuntimeDirectory(0700, m_victim));
    HelperProcess running;
    QVERIFY(startVictim(running));
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    const QString address = m_place + QLatin1Char('/') + m_serverName;
    QVERIFY(QFileInfo::exists(address));
    QVERIFY(QLocalServer::removeServer(address));
    QLocalServer foreign;
    foreign.setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(foreign.listen(address));

    HelperProcess sender;
    QVERIFY(startVictim(sender));
    QCOMPARE(sender.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(sender.ask("send 4000 " + hex(QStringLiteral("not for root"))).startsWith("send 0"));
    QVERIFY(sender.finish());
    QVERIFY2(sender.standardError().contains(QByteArray("QtLocalPeer::sendMessage(): message not sent to "
                 + native(address) + ", the server runs as user 0, not as this user")),
        sender.standardError().constData());

    // The connection was made, but not a byte of the message was written.
    QVERIFY(foreign.waitForNewConnection(10000));
    QLocalSocket *connection = foreign.nextPendingConnection();
    QVERIFY(connection);
    connection->waitForReadyRead(500);
    QCOMPARE(connection->readAll(), QByteArray());
    QVERIFY(running.finish());
    QCOMPARE(running.linesStartingWith("message"), QList<QByteArray>());
}

QT_RAVLIN_TEST_MAIN(tst_Squats)
#include "tst_squats.moc"
