// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The running instance under hostile or broken clients: whatever they do,
// its event loop keeps running and legitimate launches are delivered.

#include "helperprocess.h"
#include "peernames.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

const QByteArray receptionFailed = QByteArrayLiteral("QtLocalPeer: Message reception failed");
const QByteArray gaveUp = QByteArrayLiteral("QtLocalPeer: Message dropped, its sender gave up before the reply");
// The most the running instance's 10 ms timer may be late.
constexpr int latenessBound = 100;
// Connections the running instance reads at the same time.
constexpr int servedAtOnce = 64;

// Raises this process's limit of open files as far as allowed; the number of
// connections it can then hold besides its other files.
int connectionsWithinFileLimit()
{
#ifdef Q_OS_UNIX
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : int(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - 100;
#else
    return 1 << 20;
#endif
}

enum Attack { Silent, Slow, IdleFlood, LengthBeyondBound, ShortTextThenSilence, CloseBeforeAck };

// Connections of one attack, held by this process while the test runs.
class HostileClient
{
public:
    HostileClient(const QString &serverName, Attack attack, int connections)
    {
        for (int i = 0; i < connections; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(serverName);
            if (attack == LengthBeyondBound)
                socket->write(TestMessages::lengthBytes(64u * 1024u * 1024u + 1u));
            else if (attack == ShortTextThenSilence)
                socket->write(TestMessages::lengthBytes(1000) + "abc");
            else if (attack == CloseBeforeAck)
                socket->write(TestMessages::frame(earlyText(i).toUtf8()));
            if (attack == CloseBeforeAck) {
                // The text is handed over whole; only the "ack" finds nobody.
                // (A Windows pipe still writing when it closes is left to Qt's
                // writer thread, which Wine does not always survive.)
                socket->waitForBytesWritten(5000);
                socket->disconnectFromServer();
            }
            m_sockets.push_back(std::move(socket));
        }
        if (attack == Slow) {
            // One byte every 500 ms of a text that would take minutes.
            m_trickle = TestMessages::frame(QByteArray(1000, 's'));
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
                QLocalSocket *socket = m_sockets.front().get();
                if (m_sent < m_trickle.size() && socket->state() == QLocalSocket::ConnectedState)
                    socket->write(m_trickle.constData() + m_sent++, 1);
            });
            m_timer.start(500);
        }
    }

    static QString earlyText(int i) { return QStringLiteral("early %1").arg(i); }

    int connected() const
    {
        int count = 0;
        for (const auto &socket : m_sockets)
            count += socket->state() == QLocalSocket::ConnectedState ? 1 : 0;
        return count;
    }

private:
    std::vector<std::unique_ptr<QLocalSocket>> m_sockets;
    QTimer m_timer;
    QByteArray m_trickle;
    int m_sent = 0;
};

} // namespace

class tst_HostileClients : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void launchIsDeliveredDuringAttack_data();
    void launchIsDeliveredDuringAttack();
    void simultaneousLaunchesAreEachDeliveredOnce();
    void messagesGoOutInTheOrderTheirTextsCompleted();
#ifdef Q_OS_UNIX
    void acceptingResumesAfterDescriptorsRanOut();
    void stoppedInstanceDropsWhatItsSendersGaveUpOn();
#endif

private:
    // Starts the running instance; serverAddress is what clients connect to.
    bool startRunning(HelperProcess &running, QString *serverAddress,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        const QString appId = PeerNames::uniqueId(QStringLiteral("hostile"));
        const QString serverName = PeerNames::serverName(appId);
        *serverAddress = PeerNames::serverAddress(serverName);
        m_lockFiles.append(PeerNames::lockFilePath(serverName));
        m_appId = appId;
        return running.start(HelperProcess::idArguments(appId), QStringList(), environment)
            && running.ask("isRunning") == "isRunning 0";
    }

    // A second launch of the application with the message; true when it was
    // acknowledged.
    bool startLaunch(HelperProcess &launch, const QString &message)
    {
        return launch.start(HelperProcess::idArguments(m_appId)
            + QStringList { QStringLiteral("--auto"), QString::fromLatin1(message.toUtf8().toHex()) });
    }

    int m_connectionLimit = 0;
    QString m_appId;
    QStringList m_lockFiles;
};

void tst_HostileClients::initTestCase()
{
    m_connectionLimit = connectionsWithinFileLimit();
}

void tst_HostileClients::cleanup()
{
    for (const QString &path : qAsConst(m_lockFiles))
        QFile::remove(path);
    m_lockFiles.clear();
}

void tst_HostileClients::launchIsDeliveredDuringAttack_data()
{
    QTest::addColumn<int>("attack");
    QTest::addColumn<int>("connections");
    // Failures the running instance reports while the test runs.
    QTest::addColumn<int>("failures");
    QTest::newRow("silent") << int(Silent) << 1 << 0;
    // Dropped by the text's deadline, which the trickle does not extend.
    QTest::newRow("slow, 1 byte every 500 ms") << int(Slow) << 1 << 1;
    // All but the last ones served are dropped as newer ones arrive.
    QTest::newRow("1000 idle connections") << int(IdleFlood) << 1000 << 1000 - servedAtOnce;
    QTest::newRow("length beyond the bound") << int(LengthBeyondBound) << 20 << 20;
    QTest::newRow("short text then silence") << int(ShortTextThenSilence) << 1 << 1;
    // Complete messages whose senders hang up at once, having given up, are
    // dropped (each with a warning of its own).
    QTest::newRow("close before the ack") << int(CloseBeforeAck) << 20 << 0;
}

void tst_HostileClients::launchIsDeliveredDuringAttack()
{
    QFETCH(int, attack);
    QFETCH(int, connections);
    QFETCH(int, failures);
    if (connections > m_connectionLimit)
        QSKIP(qPrintable(QStringLiteral("only %1 open files allowed").arg(m_connectionLimit)));

    HelperProcess running;
    QString serverName;
    QVERIFY(startRunning(running, &serverName));
    QCOMPARE(running.ask("ticker"), QByteArray("ticker"));

    const HostileClient hostile(serverName, Attack(attack), connections);
    QSet<QByteArray> expected;
#ifdef Q_OS_WIN
    // A pipe does not tell a sender that gave up from one that took the
    // reply: those messages may or may not come.
    const bool sendersSeenGivingUp = false;
#else
    const bool sendersSeenGivingUp = true;
    if (attack == CloseBeforeAck)
        QVERIFY2(running.waitForError(gaveUp, connections), running.standardError().right(500).constData());
#endif
    if (attack == IdleFlood) {
        // The flood has arrived once the running instance has dropped what it
        // does not serve.
        QVERIFY2(running.waitForError(receptionFailed, failures), running.standardError().right(500).constData());
        QVERIFY(QTest::qWaitFor([&] { return hostile.connected() <= servedAtOnce; }, 30000));
        QVERIFY(hostile.connected() > 0);
    }

    HelperProcess launch;
    const QString legitimate = QStringLiteral("open /home/user/report.txt");
    expected.insert("message " + TestMessages::digest(legitimate));
    QVERIFY(startLaunch(launch, legitimate));
    QVERIFY(launch.waitForExit());
    QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
    QVERIFY(QTest::qWaitFor([&] { return running.linesStartingWith("message").size() >= expected.size(); }, 30000));

    const QByteArray lateness = running.ask("lateness");
    QVERIFY2(lateness.startsWith("lateness "), lateness.constData());
    QVERIFY2(lateness.mid(9).toInt() <= latenessBound, lateness.constData());

    QVERIFY2(running.waitForError(receptionFailed, failures, 60000), running.standardError().right(500).constData());
    QTest::qWait(300);
    QList<QByteArray> messages = running.linesStartingWith("message");
    if (sendersSeenGivingUp) {
        QCOMPARE(running.standardError().count(gaveUp), attack == CloseBeforeAck ? connections : 0);
    } else if (attack == CloseBeforeAck) {
        for (int i = 0; i < connections; ++i)
            messages.removeAll("message " + TestMessages::digest(HostileClient::earlyText(i)));
    }
    QCOMPARE(messages.size(), expected.size());
    QCOMPARE(QSet<QByteArray>(messages.begin(), messages.end()), expected);
    QVERIFY(running.finish());
}

void tst_HostileClients::simultaneousLaunchesAreEachDeliveredOnce()
{
    HelperProcess running;
    QString serverName;
    QVERIFY(startRunning(running, &serverName));
    QCOMPARE(running.ask("ticker"), QByteArray("ticker"));

    const int count = 20;
    std::vector<std::unique_ptr<HelperProcess>> launches;
    QSet<QByteArray> expected;
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("launch %1").arg(i);
        expected.insert("message " + TestMessages::digest(text));
        launches.push_back(std::make_unique<HelperProcess>());
        QVERIFY(startLaunch(*launches.back(), text));
    }
    for (const auto &launch : launches) {
        QVERIFY(launch->waitForExit());
        QVERIFY2(launch->exitedCleanly(), launch->standardError().constData());
    }
    QVERIFY(QTest::qWaitFor([&] { return running.linesStartingWith("message").size() >= count; }, 30000));
    QTest::qWait(300);
    const QList<QByteArray> messages = running.linesStartingWith("message");
    QCOMPARE(messages.size(), count);
    QCOMPARE(QSet<QByteArray>(messages.begin(), messages.end()), expected);

    const QByteArray lateness = running.ask("lateness");
    QVERIFY2(lateness.mid(9).toInt() <= latenessBound, lateness.constData());
    QVERIFY(!running.standardError().contains(receptionFailed));
    QVERIFY(running.finish());
}

void tst_HostileClients::messagesGoOutInTheOrderTheirTextsCompleted()
{
    HelperProcess running;
    QString serverName;
    QVERIFY(startRunning(running, &serverName));

    // The first text completes first, but its sender closes last.
    QLocalSocket first;
    QLocalSocket second;
    const auto sendAndAwaitAck = [&serverName](QLocalSocket &socket, const QByteArray &text) {
        socket.connectToServer(serverName);
        socket.write(TestMessages::frame(text));
        return QTest::qWaitFor([&] { return socket.bytesAvailable() >= 3; }, 30000) && socket.readAll() == "ack";
    };
    QVERIFY(sendAndAwaitAck(first, "first"));
    QVERIFY(sendAndAwaitAck(second, "second"));
    second.disconnectFromServer();
    // The later message waits for the earlier one's connection to end.
    QTest::qWait(500);
    QVERIFY(running.linesStartingWith("message").isEmpty());
    first.disconnectFromServer();

    QVERIFY(QTest::qWaitFor([&] { return running.linesStartingWith("message").size() >= 2; }, 30000));
    const QList<QByteArray> expected { "message " + TestMessages::digest(QStringLiteral("first")),
        "message " + TestMessages::digest(QStringLiteral("second")) };
    QCOMPARE(running.linesStartingWith("message"), expected);
    QVERIFY(running.finish());
}

#ifdef Q_OS_UNIX

void tst_HostileClients::acceptingResumesAfterDescriptorsRanOut()
{
    HelperProcess running;
    QString serverAddress;
    QVERIFY(startRunning(running, &serverAddress));
    QCOMPARE(running.ask("nofile 12"), QByteArray("nofile 1"));

    // Far more connections than the running instance has descriptors for:
    // the rest wait in the backlog (51 places) while its accepts fail.
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 55; ++i) {
        flood.push_back(std::make_unique<QLocalSocket>());
        flood.back()->connectToServer(serverAddress);
        QVERIFY(flood.back()->waitForConnected(10000));
    }
    QTest::qWait(1500);
    QVERIFY2(QFileInfo(serverAddress).exists(), "the socket file went while descriptors were short");
    // The flood waits; the application still has room to open its files.
    QCOMPARE(running.ask("canopen"), QByteArray("canopen 1"));
    flood.clear();

    // Once the flood is gone, the next launch is served.
    QElapsedTimer clock;
    clock.start();
    HelperProcess launch;
    const QString legitimate = QStringLiteral("after the flood");
    QVERIFY(startLaunch(launch, legitimate));
    QVERIFY2(launch.waitForExit(), running.standardError().right(3000).constData());
    QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(legitimate));
    qInfo("launch delivered %lld ms after the flood ended", clock.elapsed());
    QVERIFY(QFileInfo(serverAddress).exists());
    QVERIFY(running.finish());
}

void tst_HostileClients::stoppedInstanceDropsWhatItsSendersGaveUpOn()
{
    HelperProcess running;
    QString serverAddress;
    QVERIFY(startRunning(running, &serverAddress));
    const pid_t pid = pid_t(running.processId());
    QCOMPARE(::kill(pid, SIGSTOP), 0);

    // Every launch gives up (and says so) while the running instance sleeps.
    const int count = 8;
    std::vector<std::unique_ptr<HelperProcess>> launches;
    for (int i = 0; i < count; ++i) {
        launches.push_back(std::make_unique<HelperProcess>());
        QVERIFY(startLaunch(*launches.back(), QStringLiteral("while stopped %1").arg(i)));
    }
    for (const auto &launch : launches) {
        QVERIFY(launch->waitForExit(120000));
        QCOMPARE(launch->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(launch->process().exitCode(), 3);
    }
    QCOMPARE(::kill(pid, SIGCONT), 0);

    // Woken up, it shows none of them: the user who retries sees each once.
    QVERIFY2(running.waitForError(gaveUp, count), running.standardError().right(500).constData());
    HelperProcess retry;
    const QString again = QStringLiteral("retried");
    QVERIFY(startLaunch(retry, again));
    QVERIFY(retry.waitForExit());
    QVERIFY2(retry.exitedCleanly(), retry.standardError().constData());
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(again));
    QTest::qWait(300);
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
}

#endif

QT_RAVLIN_TEST_MAIN(tst_HostileClients)
#include "tst_hostileclients.moc"
