// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The later launches of a single-instance application against a running
// instance in another process (or this test standing in for one):
// QtSingleApplication::sendToRunningInstance(), called by the helper program
// before it builds any application object, and the ordinary launch, which
// asks the running instance before the lock.

#include "helperprocess.h"
#include "peernames.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

QByteArray hex(const QString &text)
{
    return text.toUtf8().toHex();
}

QByteArray messageLine(const QString &text)
{
    return "message " + TestMessages::digest(text);
}

// A launch that hands over before building anything: its "early" line split
// into words (flag, milliseconds, startup id left in its environment) and its
// exit code, or -1 when it did not end normally.
struct EarlyLaunch
{
    QList<QByteArray> words;
    int exitCode = -1;
};

QProcess *startEarly(const QString &appId, const QString &text, int timeout,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    auto *process = new QProcess;
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(SINGLE_INSTANCE_HELPER),
        { QStringLiteral("--early"), appId.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(hex(appId)),
            QString::fromLatin1(hex(text)), QString::number(timeout) });
    return process;
}

EarlyLaunch finishEarly(QProcess *process)
{
    EarlyLaunch launch;
    if (process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit)
        launch.exitCode = process->exitCode();
    const QByteArray line = process->readAllStandardOutput().trimmed();
    if (line.startsWith("early "))
        launch.words = line.mid(6).split(' ');
    delete process;
    return launch;
}

EarlyLaunch runEarly(const QString &appId, const QString &text, int timeout,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return finishEarly(startEarly(appId, text, timeout, environment));
}

} // namespace

class tst_SendToRunningInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void messageReachesRunningInstance_data();
    void messageReachesRunningInstance();
    void emptyIdMeetsTheDerivedId();
    void nothingRunningFailsAtOnceAndChangesNothing();
    void stoppedRunningInstanceTimesOut();
    void launcherProofTravelsBesideTheMessage();
    void ordinaryLaunchAsksTheRunningInstanceFirst();
    void runningInstanceItselfSendsNothing();

private:
    QString newId(const QString &tag)
    {
        const QString appId = PeerNames::uniqueId(tag);
        m_lockFiles.append(PeerNames::lockFilePath(PeerNames::serverName(appId)));
        return appId;
    }

    bool startRunning(HelperProcess &helper, const QString &appId)
    {
        return helper.start(HelperProcess::idArguments(appId)) && helper.ask("isRunning") == "isRunning 0";
    }

    QStringList m_lockFiles;
};

void tst_SendToRunningInstance::cleanup()
{
    for (const QString &path : qAsConst(m_lockFiles))
        QFile::remove(path);
    m_lockFiles.clear();
}

void tst_SendToRunningInstance::messageReachesRunningInstance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("path") << QStringLiteral("/home/user/a.txt --line 42");
    QTest::addRow("empty") << QString();
    QTest::addRow("non-ASCII and NUL") << QStringLiteral("Gr\u00fc\u00dfe \u4e16\u754c \U0001F600") + QChar(0)
            + QStringLiteral("end");
    // Within Windows' 32767 characters of a command line, as hex.
    QTest::addRow("12 KiB") << TestMessages::generated(12 * 1024);
}

void tst_SendToRunningInstance::messageReachesRunningInstance()
{
    QFETCH(QString, text);
    const QString appId = newId(QStringLiteral("early"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    const EarlyLaunch launch = runEarly(appId, text, 20000);
    QCOMPARE(launch.exitCode, 0);
    QCOMPARE(launch.words.value(0), QByteArray("1"));
    QCOMPARE(running.waitForLine("message"), messageLine(text));
    // Exactly once, and the running instance keeps serving ordinary launches.
    HelperProcess ordinary;
    QVERIFY(ordinary.start(HelperProcess::idArguments(appId)));
    QCOMPARE(ordinary.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(ordinary.ask("send 20000 " + hex(QStringLiteral("after"))).startsWith("send 1"));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("after")));
    QCOMPARE(running.linesStartingWith("message").size(), 2);
    QVERIFY(ordinary.finish());
    QVERIFY(running.finish());
}

void tst_SendToRunningInstance::emptyIdMeetsTheDerivedId()
{
    // The id the constructors derive from the executable, here the helper's.
    const QString derived = QFileInfo(QStringLiteral(SINGLE_INSTANCE_HELPER)).canonicalFilePath().toLower();
    m_lockFiles.append(PeerNames::lockFilePath(PeerNames::serverName(derived, true)));
    HelperProcess running;
    QVERIFY(running.start({ QStringLiteral("--flag-ctor") }));
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    const EarlyLaunch launch = runEarly(QString(), QStringLiteral("derived"), 20000);
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN)
    QCOMPARE(launch.exitCode, 0);
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("derived")));
#else
    // Elsewhere the path is known to the application object alone.
    QCOMPARE(launch.exitCode, 3);
#endif
    QVERIFY(running.finish());
}

void tst_SendToRunningInstance::nothingRunningFailsAtOnceAndChangesNothing()
{
    const QString appId = newId(QStringLiteral("nobody"));
    const QString lockFile = PeerNames::lockFilePath(PeerNames::serverName(appId));
    QElapsedTimer clock;
    clock.start();
    const EarlyLaunch launch = runEarly(appId, QStringLiteral("anyone?"), 20000);
    QCOMPARE(launch.exitCode, 3);
    QCOMPARE(launch.words.value(0), QByteArray("0"));
    // No connection attempt waited, no retry paused.
    QVERIFY2(launch.words.value(1).toInt() < 200, launch.words.value(1).constData());
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!QFileInfo::exists(lockFile));
    QVERIFY(!QFileInfo::exists(PeerNames::serverAddress(PeerNames::serverName(appId))));

    // The launch goes on as usual and becomes the running instance.
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    QCOMPARE(runEarly(appId, QStringLiteral("now"), 20000).exitCode, 0);
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("now")));
    QVERIFY(running.finish());
}

void tst_SendToRunningInstance::stoppedRunningInstanceTimesOut()
{
#ifndef Q_OS_UNIX
    QSKIP("needs SIGSTOP");
#else
    const QString appId = newId(QStringLiteral("stoppedearly"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    QCOMPARE(::kill(pid_t(running.processId()), SIGSTOP), 0);
    const EarlyLaunch launch = runEarly(appId, QStringLiteral("hello?"), 1000);
    QCOMPARE(::kill(pid_t(running.processId()), SIGCONT), 0);
    QCOMPARE(launch.exitCode, 3);
    // The write goes into the socket's buffer; the reply is waited for.
    const int ms = launch.words.value(1).toInt();
    QVERIFY2(ms >= 900 && ms < 2 * 1000 + 1500, launch.words.value(1).constData());
    // Given up on, the message is dropped: it never reaches a receiver.
    QCOMPARE(runEarly(appId, QStringLiteral("after SIGCONT"), 20000).exitCode, 0);
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("after SIGCONT")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
#endif
}

void tst_SendToRunningInstance::launcherProofTravelsBesideTheMessage()
{
#ifndef Q_OS_LINUX
    QSKIP("a proof file travels on Linux alone; on Windows the launch grants the foreground right instead");
#else
    // This process stands in for a running instance that speaks nothing but
    // the message protocol and looks at what lies beside the connection.
    const QString appId = newId(QStringLiteral("earlyproof"));
    const QString serverName = PeerNames::serverName(appId);
    QLocalServer server;
    QLocalServer::removeServer(PeerNames::serverAddress(serverName));
    QVERIFY(server.listen(PeerNames::serverAddress(serverName)));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("rv-early_TIME4242"));
    env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-of-the-launcher"));
    QProcess *early = startEarly(appId, QStringLiteral("open"), 20000, env);
    QVERIFY(server.waitForNewConnection(30000));
    QLocalSocket *connection = server.nextPendingConnection();
    // The proof waits beside the connection, which names it.
    QFile proof(PeerNames::proofFileOfConnection(connection->socketDescriptor()));
    QVERIFY2(proof.open(QIODevice::ReadOnly), qPrintable(proof.fileName()));
    QCOMPARE(proof.readAll(),
        QByteArray("startup-id rv-early_TIME4242\nuser-time 4242\nwayland-token token-of-the-launcher\n"));
    QCOMPARE(proof.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
        QFile::Permissions());
    // On the wire: the length and the text, nothing else.
    const QByteArray expected = TestMessages::frame(QByteArrayLiteral("open"));
    QByteArray request;
    QVERIFY(QTest::qWaitFor(
        [&] {
            request += connection->readAll();
            return request.size() >= expected.size();
        },
        30000));
    QCOMPARE(request, expected);
    connection->write("ack");
    QVERIFY(connection->waitForBytesWritten(10000));
    const EarlyLaunch launch = finishEarly(early);
    delete connection;
    QCOMPARE(launch.exitCode, 0);
    // Taken out of the environment of the launch that handed it over.
    QCOMPARE(launch.words.value(2), QByteArray("-"));
    // What this server did not take, the launch took back.
    QVERIFY(!QFileInfo::exists(proof.fileName()));
#endif
}

void tst_SendToRunningInstance::ordinaryLaunchAsksTheRunningInstanceFirst()
{
#ifdef Q_OS_WIN
    QSKIP("any process may make a pipe of the name: the lock is asked first");
#endif
    const QString appId = newId(QStringLiteral("answers"));
    const QString lockFile = PeerNames::lockFilePath(PeerNames::serverName(appId));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // Construction opens (makes) the lock file; the lock itself is only
    // asked for when no running instance answers: a later launch that finds
    // one leaves a lock file removed after its start removed.
    HelperProcess later;
    QVERIFY(later.start(HelperProcess::idArguments(appId)));
    QVERIFY(QFileInfo::exists(lockFile));
    QVERIFY(QFile::remove(lockFile));
    QCOMPARE(later.ask("isRunning"), QByteArray("isRunning 1"));
    QCOMPARE(later.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(!QFileInfo::exists(lockFile));
    QVERIFY(later.ask("send 20000 " + hex(QStringLiteral("first"))).startsWith("send 1"));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("first")));
    // Later messages of the same launch connect again.
    QVERIFY(later.ask("send 20000 " + hex(QStringLiteral("second"))).startsWith("send 1"));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("second")));
    QVERIFY(!QFileInfo::exists(lockFile));

    // Once the running instance has ended, the same launch takes its place.
    QVERIFY(running.finish());
    QCOMPARE(later.ask("isRunning"), QByteArray("isRunning 0"));
    QCOMPARE(runEarly(appId, QStringLiteral("to the new one"), 20000).exitCode, 0);
    QCOMPARE(later.waitForLine("message"), messageLine(QStringLiteral("to the new one")));
    QVERIFY(later.finish());
}

void tst_SendToRunningInstance::runningInstanceItselfSendsNothing()
{
    const QString appId = newId(QStringLiteral("earlyself"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // As sendMessage() there: false at once, never waiting for its own reply.
    const QList<QByteArray> self = running.ask("earlyself " + hex(QStringLiteral("to myself"))).split(' ');
    QCOMPARE(self.value(1), QByteArray("0"));
    QVERIFY2(self.value(2).toInt() < 2000, self.value(2).constData());
    QCOMPARE(runEarly(appId, QStringLiteral("from outside"), 20000).exitCode, 0);
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("from outside")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
}

QT_RAVLIN_TEST_MAIN(tst_SendToRunningInstance)
#include "tst_sendtorunninginstance.moc"
