// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A later launch brings the running window to the front on a real desktop:
// Xvfb with openbox, KWin (default focus-stealing prevention) and Mutter.
// Another application's window has the focus and has just been typed into;
// then the gallery-like program is launched again, as a launcher starts it
// (with a startup id), from a terminal (with nothing), or with a startup id
// older than the typing. What counts is what the user sees: the window that
// has the focus, and where the keys go.
#include "peernames.h"
#include "qtlockedfile_p.h"
#include "scriptedprocess.h"
#include "testmain.h"
#include "testmessages.h"
#include "waylanddesktop.h"
#include "x11desktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

namespace {

enum class Launch { Launcher, Terminal, Expired };
// What the user sees of the running window afterwards.
enum class Outcome { Focused, Urgent, Unchanged };

const QString helper = QStringLiteral(ACTIVATION_HELPER);

// The proof file that a launch run with the activation debug output said it
// handed over; empty when it said none.
QString proofFileOf(const QByteArray &launchErrors)
{
    const QByteArray said = "handed over beside the message as ";
    const int at = launchErrors.indexOf(said);
    if (at < 0)
        return QString();
    const QByteArray name = launchErrors.mid(at + said.size()).split('\n').value(0).trimmed();
    return PeerNames::rendezvousDirectory() + QLatin1Char('/') + QString::fromLatin1(name);
}

// What a helper that failed left to go by, with what it wrote to its
// standard error (read here unless given).
QByteArray failureOf(QProcess &process, const QByteArray &errors = QByteArray())
{
    return "exit status " + QByteArray::number(int(process.exitStatus())) + ", code "
        + QByteArray::number(process.exitCode()) + (process.state() == QProcess::NotRunning ? "" : ", still running")
        + ", standard error:\n" + (errors.isEmpty() ? process.readAllStandardError() : errors);
}

bool endedCleanly(QProcess &process)
{
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray failureOf(ScriptedProcess &process)
{
    return "exit status " + QByteArray::number(int(process.process().exitStatus())) + ", code "
        + QByteArray::number(process.process().exitCode()) + (process.running() ? ", still running" : "")
        + ", standard error:\n" + process.standardError();
}

} // namespace

Q_DECLARE_METATYPE(Launch)
Q_DECLARE_METATYPE(Outcome)

class tst_WindowActivation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proofTravelsBesideTheMessageOnly();
    void laterLaunchBringsWindowToFront_data();
    void laterLaunchBringsWindowToFront();
    void laterLaunchBringsWindowToFrontOnWayland_data();
    void laterLaunchBringsWindowToFrontOnWayland();

private:
    quint32 serverTime(const X11Desktop &desktop);
    QByteArray launcherToken(const WaylandDesktop &desktop);
    int launchOnWayland(const WaylandDesktop &desktop, const QString &id, const QByteArray &token);
};

quint32 tst_WindowActivation::serverTime(const X11Desktop &desktop)
{
    ScriptedProcess time;
    if (!time.start(helper, { QStringLiteral("time") }, "time", {}, desktop.environment()))
        return 0;
    const QByteArray line = time.linesStartingWith("time").value(0);
    time.waitForExit();
    return line.mid(5).toUInt();
}

void tst_WindowActivation::proofTravelsBesideTheMessageOnly()
{
    X11Desktop desktop;
    QString problem;
    if (!desktop.start(QStringLiteral("openbox"), &problem))
        QSKIP(qPrintable(problem));
    // This process stands in for a running instance that speaks nothing but
    // the message protocol: it holds the lock and listens under the name.
    const QString appId = PeerNames::uniqueId(QStringLiteral("wire"));
    const QString serverName = PeerNames::serverName(appId);
    QtLP_Private::QtLockedFile lock(PeerNames::lockFilePath(serverName));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.lock(QtLP_Private::QtLockedFile::ExclusiveLock, false));
    QLocalServer server;
    QLocalServer::removeServer(PeerNames::serverAddress(serverName));
    QVERIFY(server.listen(PeerNames::serverAddress(serverName)));

    // A launch with a launcher's startup id, so it has a proof to hand over.
    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("rv-wire_TIME%1").arg(serverTime(desktop)));
    QProcess later;
    later.setProcessEnvironment(env);
    const QString text = QStringLiteral("open file.txt");
    later.start(helper, { QStringLiteral("launch"), appId, text });

    if (!server.waitForNewConnection(30000))
        QFAIL(failureOf(later).constData());
    QLocalSocket *connection = server.nextPendingConnection();
    // The proof waits beside the connection, which names it, for this user's
    // eyes only.
    const QFileInfo proof(PeerNames::proofFileOfConnection(connection->socketDescriptor()));
    QVERIFY2(proof.isFile(), qPrintable(proof.filePath()));
    QCOMPARE(proof.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
        QFile::Permissions());
    // On the wire: the length and the text, nothing else.
    const QByteArray expected = TestMessages::frame(text.toUtf8());
    QByteArray request;
    QVERIFY(QTest::qWaitFor(
        [&] {
            request += connection->readAll();
            return request.size() >= expected.size();
        },
        30000));
    QTest::qWait(100);
    request += connection->readAll();
    QCOMPARE(request, expected);
    connection->write("ack");
    QVERIFY(connection->waitForBytesWritten(10000));
    QVERIFY2(endedCleanly(later), failureOf(later).constData());
    delete connection;
    // What this server did not take, the launch took back.
    QVERIFY(!QFileInfo::exists(proof.filePath()));
    lock.unlock();
    QFile::remove(lock.fileName());
}

void tst_WindowActivation::laterLaunchBringsWindowToFront_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<Launch>("launch");
    for (const char *wm : { "openbox", "kwin", "mutter" }) {
        QTest::addRow("%s, launcher", wm) << QString::fromLatin1(wm) << Launch::Launcher;
        QTest::addRow("%s, terminal", wm) << QString::fromLatin1(wm) << Launch::Terminal;
        QTest::addRow("%s, expired startup id", wm) << QString::fromLatin1(wm) << Launch::Expired;
    }
}

void tst_WindowActivation::laterLaunchBringsWindowToFront()
{
    QFETCH(QString, windowManager);
    QFETCH(Launch, launch);

    X11Desktop desktop;
    QString problem;
    if (!desktop.start(windowManager, &problem))
        QSKIP(qPrintable(problem));
    const QString id = QStringLiteral("rv-activation-%1").arg(QCoreApplication::applicationPid());

    ScriptedProcess running;
    QVERIFY(running.start(helper, { QStringLiteral("running"), id }, "ready", {}, desktop.environment()));
    const quint64 runningWindow = running.linesStartingWith("ready").value(0).mid(6).toULongLong();
    QTRY_VERIFY_WITH_TIMEOUT(desktop.manages(runningWindow), 10000);

    ScriptedProcess other;
    QVERIFY(other.start(helper, { QStringLiteral("other") }, "ready", {}, desktop.environment()));
    const quint64 otherWindow = other.linesStartingWith("ready").value(0).mid(6).toULongLong();
    QTRY_VERIFY_WITH_TIMEOUT(desktop.manages(otherWindow), 10000);
    desktop.run(QStringLiteral("xdotool"),
        { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(otherWindow) });
    QTRY_COMPARE_WITH_TIMEOUT(desktop.activeWindow(), otherWindow, 10000);
    const quint32 beforeTyping = serverTime(desktop);
    QVERIFY(beforeTyping != 0);
    QTest::qWait(50);
    desktop.run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("abc") });
    QVERIFY(!other.waitForLine("typed abc", 10000).isEmpty());
    QCOMPARE(desktop.activeWindow(), otherWindow);

    QProcessEnvironment env = desktop.environment();
    if (launch != Launch::Terminal) {
        const quint32 time = launch == Launch::Launcher ? serverTime(desktop) : beforeTyping;
        env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("rv-launcher-%1_TIME%2").arg(id).arg(time));
    }
    // The launch says which proof file it made.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.ravlin.activation.debug=true"));
    QProcess later;
    later.setProcessEnvironment(env);
    later.start(helper, { QStringLiteral("launch"), id, QStringLiteral("again") });
    const bool ended = endedCleanly(later);
    const QByteArray laterErrors = later.readAllStandardError();
    QVERIFY2(ended, failureOf(later, laterErrors).constData());
    const QString proof = proofFileOf(laterErrors);
    QVERIFY2(!proof.isEmpty(), laterErrors.constData());
    QCOMPARE(running.waitForLine("message", 10000), QByteArray("message 1"));

    if (launch == Launch::Expired) {
        // The user typed elsewhere after the launcher's click: the window
        // comes to the front only where nothing prevents focus stealing,
        // and otherwise asks for attention.
        QTRY_VERIFY_WITH_TIMEOUT(
            desktop.activeWindow() == runningWindow || desktop.demandsAttention(runningWindow), 5000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(desktop.activeWindow(), runningWindow, 5000);
        // The keys go there too.
        desktop.run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("xyz") });
        QVERIFY(!running.waitForLine("typed xyz", 10000).isEmpty());
    }
    // A later message that brings no proof of its own gets none.
    QLocalSocket plain;
    plain.connectToServer(PeerNames::serverAddress(PeerNames::serverName(id)));
    QVERIFY(plain.waitForConnected(10000));
    plain.write(TestMessages::frame("plain"));
    QVERIFY(plain.waitForBytesWritten(10000));
    QVERIFY(plain.waitForReadyRead(10000));
    QCOMPARE(plain.read(3), QByteArray("ack"));
    plain.disconnectFromServer();
    QCOMPARE(running.waitForLine("message", 10000), QByteArray("message 0"));

    QVERIFY2(running.finish(), failureOf(running).constData());
    QVERIFY2(other.finish(), failureOf(other).constData());
    // The running instance took the launch's proof and left nothing of it
    // behind (other launches of the user may have proofs of their own there).
    QVERIFY(!QFileInfo::exists(proof));
}

QByteArray tst_WindowActivation::launcherToken(const WaylandDesktop &desktop)
{
    ScriptedProcess asker;
    if (!asker.start(helper, { QStringLiteral("token") }, "token", desktop.asUser(), desktop.environment()))
        return QByteArray();
    const QByteArray line = asker.linesStartingWith("token").value(0);
    asker.waitForExit();
    return line.mid(6).trimmed();
}

int tst_WindowActivation::launchOnWayland(const WaylandDesktop &desktop, const QString &id, const QByteArray &token)
{
    QProcessEnvironment env = desktop.environment();
    if (!token.isEmpty())
        env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
    QStringList command = desktop.asUser();
    command << helper << QStringLiteral("launch") << id << QStringLiteral("again");
    QProcess later;
    later.setProcessEnvironment(env);
    later.start(command.takeFirst(), command);
    const bool ended = later.waitForFinished(30000);
    if (!ended || later.exitStatus() != QProcess::NormalExit || later.exitCode() != 0)
        qWarning("the launch failed: %s", failureOf(later).constData());
    if (!ended)
        later.kill();
    return ended && later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

void tst_WindowActivation::laterLaunchBringsWindowToFrontOnWayland_data()
{
    QTest::addColumn<QString>("compositor");
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<Outcome>("outcome");
    // Sway's default answer to an activation is to mark the window urgent.
    QTest::addRow("sway focusing, launcher") << QStringLiteral("sway-focus") << Launch::Launcher << Outcome::Focused;
    QTest::addRow("sway focusing, terminal") << QStringLiteral("sway-focus") << Launch::Terminal << Outcome::Focused;
    QTest::addRow("sway focusing, used token") << QStringLiteral("sway-focus") << Launch::Expired << Outcome::Unchanged;
    QTest::addRow("sway default, launcher") << QStringLiteral("sway") << Launch::Launcher << Outcome::Urgent;
    QTest::addRow("sway default, terminal") << QStringLiteral("sway") << Launch::Terminal << Outcome::Urgent;
    // No xdg-activation at all: delivered, nothing more.
    QTest::addRow("weston, terminal") << QStringLiteral("weston") << Launch::Terminal << Outcome::Unchanged;
}

void tst_WindowActivation::laterLaunchBringsWindowToFrontOnWayland()
{
    QFETCH(QString, compositor);
    QFETCH(Launch, launch);
    QFETCH(Outcome, outcome);

    WaylandDesktop desktop;
    QString problem;
    if (!desktop.start(compositor, &problem))
        QSKIP(qPrintable(problem));
    const bool sway = compositor.startsWith(QLatin1String("sway"));
    const QString id = QStringLiteral("rv-activation-%1").arg(QCoreApplication::applicationPid());

    ScriptedProcess running;
    QVERIFY(running.start(helper, { QStringLiteral("running"), id }, "ready", desktop.asUser(), desktop.environment()));
    ScriptedProcess other;
    QVERIFY(other.start(helper, { QStringLiteral("other") }, "ready", desktop.asUser(), desktop.environment()));
    if (sway) {
        QTRY_VERIFY_WITH_TIMEOUT(desktop.hasWindow(QStringLiteral("running")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.command(QStringLiteral("[title=other] focus")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.focusedWindow(), QStringLiteral("other"), 10000);
    }

    QByteArray token;
    if (launch != Launch::Terminal) {
        token = launcherToken(desktop);
        if (token.isEmpty())
            QSKIP("no launcher token: this build cannot ask the compositor for one");
    }
    if (launch == Launch::Expired) {
        // Used once; the compositor forgets a token as it is used.
        QCOMPARE(launchOnWayland(desktop, id, token), 0);
        QCOMPARE(running.waitForLine("message", 10000), QByteArray("message 1"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.focusedWindow(), QStringLiteral("running"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.command(QStringLiteral("[title=other] focus")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.focusedWindow(), QStringLiteral("other"), 5000);
    }
    QCOMPARE(launchOnWayland(desktop, id, token), 0);
    // Weston gives no token to a launch that asks for one.
    QCOMPARE(running.waitForLine("message", 10000), QByteArray(sway ? "message 1" : "message 0"));

    if (outcome == Outcome::Focused) {
        QTRY_COMPARE_WITH_TIMEOUT(desktop.focusedWindow(), QStringLiteral("running"), 5000);
    } else if (outcome == Outcome::Urgent) {
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isUrgent(QStringLiteral("running")), 5000);
        QCOMPARE(desktop.focusedWindow(), QStringLiteral("other"));
    } else if (sway) {
        QTest::qWait(500);
        QCOMPARE(desktop.focusedWindow(), QStringLiteral("other"));
    }
    QVERIFY2(running.finish(), failureOf(running).constData());
    QVERIFY2(other.finish(), failureOf(other).constData());
    // Where nothing more can be done, nothing is said either.
    QVERIFY2(!running.standardError().contains("Wayland does not support"), running.standardError().constData());
}

QT_RAVLIN_TEST_MAIN(tst_WindowActivation)
#include "tst_windowactivation.moc"
