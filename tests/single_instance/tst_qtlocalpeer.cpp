// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "helperprocess.h"
#include "metaobjecttable.h"
#include "peernames.h"
#include "qtlocalpeer_p.h"
#include "testmain.h"
#include "testmessages.h"
#include "warningcollector.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include <future>

namespace {

// The helper's standard error is searched for this text, so whether it appears, and how often,
// tells a failed reception from an orderly one.
const QByteArray receptionFailed = QByteArrayLiteral("QtLocalPeer: Message reception failed");

// Writes a whole message frame, takes the reply and hangs up, while the
// receiver runs in this process as events are processed.
// The client runs in a thread of its own, because a Windows named pipe takes
// the bytes only while the server reads them.
std::future<bool> deliverAndTakeReply(const QString &serverName, const QByteArray &text)
{
    // The name and the text are captured by copy, since the thread outlives this call. The future
    // of std::async waits for the thread when it is destroyed, so a test that returns early on a
    // failed check still pauses until the client has finished or timed out.
    return std::async(std::launch::async, [serverName, text] {
        QLocalSocket socket;
        socket.connectToServer(PeerNames::serverAddress(serverName));
        // No event loop runs in this thread, so each step blocks in a waitFor call of its own; a
        // step that takes longer than 10 s ends the attempt with false.
        if (!socket.waitForConnected(10000))
            return false;
        socket.write(TestMessages::frame(text));
        if (!socket.waitForBytesWritten(10000))
            return false;
        // A sender that hangs up before the reply has given up; this one
        // takes the reply first.
        while (socket.bytesAvailable() < 3) {
            // The reply may come in parts. With "a" received and "ck" still on its way, the loop
            // waits again instead of comparing too early.
            if (!socket.waitForReadyRead(10000))
                return false;
        }
        const bool acknowledged = socket.read(3) == "ack";
        // The hang-up matters to the caller: the receiver emits messageReceived only after its
        // sender has closed the connection.
        socket.disconnectFromServer();
        return acknowledged;
    });
}

// A complete exchange with a receiver in another process; returns the reply.
QByteArray exchange(const QString &serverName, const QByteArray &text)
{
    // The receiver has a process of its own, so blocking this thread does not hold it up and no
    // client thread is needed.
    QLocalSocket socket;
    socket.connectToServer(PeerNames::serverAddress(serverName));
    if (!socket.waitForConnected(10000))
        return "not connected";
    // This only fills the socket's buffer; the bytes leave while qWaitFor below processes events,
    // which is how a text of the largest length gets through without a separate wait.
    socket.write(TestMessages::frame(text));
    QByteArray reply;
    // The result is dropped on purpose: after a timeout or a disconnect the caller gets whatever
    // arrived, and its comparison with "ack" fails and shows those bytes.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Reading comes before the look at the state, so a reply that arrives together with
            // the disconnect is still collected.
            reply += socket.readAll();
            return reply.size() >= 3 || socket.state() == QLocalSocket::UnconnectedState;
        },
        120000));
    // Returning destroys the socket and so closes the connection, which lets the receiver emit the
    // message. Callers can therefore wait for the "message" line straight after this call.
    return reply;
}

} // namespace

// Some tests build the peer in this process and feed it from a client thread; others drive it in a
// helper process through text commands, so that the lock and the connection cross a real process
// boundary. The two QtLockedFile tests reverse the roles and let this process pose as the running
// instance.
class tst_QtLocalPeer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, including failed ones, so a
    // check that returns early still has its remembered lock files removed.
    void cleanup();

    void metaObjectListsTheInterface();
    void exampleIdsGiveTheirNames_data();
    void exampleIdsGiveTheirNames();
    void serverNameFollowsId_data();
    void serverNameFollowsId();
    void emptyIdIsLowerCaseApplicationPath();
    void checksumHasNoLeadingZeros();
    void firstInstanceAnswersOnceAndNeverSendsToItself();
    void sendMessageInUndecidedProcessClaimsFirstPlace();
    void listenFailureIsReportedAndKeepsFirstPlace();
    void unusableLockFileIsAnError_data();
    void unusableLockFileIsAnError();

    void rawClientSpeaksTheProtocol_data();
    void rawClientSpeaksTheProtocol();
    void senderWritesFrameAndChecksReply_data();
    void senderWritesFrameAndChecksReply();
    void senderGivesUpWithoutServer();
    void badInputIsDroppedWithinItsBound_data();
    void badInputIsDroppedWithinItsBound();
    void connectionClosedUnusedIsNoFailure();
    void manyConnectionsInARow();
    void messageAtTheLengthBoundIsAccepted();

private:
    // Starts the helper as the running instance of a fresh id; returns its
    // server name, empty when it does not run as the first instance.
    QString startRunning(HelperProcess &running, const QString &tag)
    {
        const QString appId = PeerNames::uniqueId(tag);
        const QString serverName = PeerNames::serverName(appId);
        // Remembered before the start, so that the file is tidied up even when the helper fails to
        // come up as the first instance.
        rememberLockFile(serverName);
        if (!running.start(HelperProcess::idArguments(appId)) || running.ask("isRunning") != "isRunning 0")
            return QString();
        return serverName;
    }
    // Returns the path it registers, so a caller can remember the file and use its path in one
    // expression.
    QString rememberLockFile(const QString &serverName)
    {
        const QString path = PeerNames::lockFilePath(serverName);
        m_lockFiles.append(path);
        return path;
    }

    QStringList m_lockFiles;
};

void tst_QtLocalPeer::cleanup()
{
    // The peer never removes its lock file; the tests tidy up their own.
    for (const QString &path : qAsConst(m_lockFiles)) {
        // QFile::remove deletes a file or a symlink itself, never the link's target, but fails on
        // a directory; rmdir then takes the directory that unusableLockFileIsAnError plants. A
        // path where nothing exists is passed over silently.
        if (!QFile::remove(path))
            QDir().rmdir(path);
    }
    m_lockFiles.clear();
}

void tst_QtLocalPeer::metaObjectListsTheInterface()
{
    // An empty result means that the class matches the table; otherwise the returned text says
    // what differs and becomes the failure message.
    const QString mismatch = metaObjectMismatch(QtLocalPeer::staticMetaObject,
        { "QtLocalPeer", &QObject::staticMetaObject,
            { { "messageReceived(QString)", QMetaMethod::Signal },
                { "receiveConnection()", QMetaMethod::Slot, QMetaMethod::Protected } },
            {} });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_QtLocalPeer::exampleIdsGiveTheirNames_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("serverName");
    QTest::newRow("explicit id keeps its case")
        << QStringLiteral("MyEditor") << QStringLiteral("qtsingleapp-MyEdit-a3e9");
    // The letters are taken from the whole id with other characters skipped, up to six: c, t, o,
    // o, l, s give "ctools", and "viewer" no longer counts.
    QTest::newRow("path as id") << QStringLiteral("c:/tools/viewer.exe") << QStringLiteral("qtsingleapp-ctools-6642");
    // With no letters the middle part is empty, which leaves two hyphens in a row; only the
    // checksum then tells such ids apart.
    QTest::newRow("no letters") << QStringLiteral("1234") << QStringLiteral("qtsingleapp--74ec");
    QTest::newRow("punctuation and blanks")
        << QStringLiteral("a-b c.d_e!fGH") << QStringLiteral("qtsingleapp-abcdef-60d2");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xaf"
    // directly before "c" would be read as one longer escape. Of the text only the ASCII letters
    // n, c, d, z, A and B remain.
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("\xc3\x9c"
                                                               "n\xc3\xaf"
                                                               "c\xc3\xb6"
                                                               "d\xc3\xa9 zAB")
                                          << QStringLiteral("qtsingleapp-ncdzAB-87c8");
    QTest::newRow("short") << QStringLiteral("ab") << QStringLiteral("qtsingleapp-ab-33de");
}

void tst_QtLocalPeer::exampleIdsGiveTheirNames()
{
    QFETCH(QString, appId);
    QFETCH(QString, serverName);
    // The tests' own derivation, which they reach running instances with.
    QCOMPARE(PeerNames::serverName(appId), serverName + PeerNames::sessionSuffix());
    // The library's name is held against the same fixed text as the tests' own derivation, so an
    // error shared by both would still show.
    QCOMPARE(QtLocalPeer::serverNameFor(appId, false), serverName + PeerNames::sessionSuffix());
    // Construction alone opens (creates) the lock file, so the library's name
    // can be checked without claiming these fixed ids.
    const QString lockFile = PeerNames::lockFilePath(serverName + PeerNames::sessionSuffix());
    // The id is the same in each run, so a file left by an earlier one would make the existence
    // check below pass without the peer having created anything.
    QFile::remove(lockFile);
    QtLocalPeer peer(nullptr, appId);
    QCOMPARE(peer.applicationId(), appId);
    QVERIFY2(QFile::exists(lockFile), qPrintable(lockFile));
    QFile::remove(lockFile);
}

void tst_QtLocalPeer::serverNameFollowsId_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("case kept, six letters") << QStringLiteral("MyEditor") << QStringLiteral("MyEdit");
    // The expected beginning is then "qtsingleapp--", the same double hyphen as for the fixed id.
    QTest::newRow("no letters") << QStringLiteral("1234") << QString();
    QTest::newRow("punctuation and blanks") << QStringLiteral("a-b c.d_e!fGH") << QStringLiteral("abcdef");
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("\xc3\x9c"
                                                               "n\xc3\xaf"
                                                               "c\xc3\xb6"
                                                               "d\xc3\xa9 zAB")
                                          << QStringLiteral("ncdzAB");
    QTest::newRow("short") << QStringLiteral("ab") << QStringLiteral("ab");
}

void tst_QtLocalPeer::serverNameFollowsId()
{
    QFETCH(QString, tag);
    QFETCH(QString, prefix);
    // An id of its own (the tag, then digits and hyphens), so that this run
    // claims it alone; the prefix still comes from the tag.
    const QString appId = PeerNames::uniqueId(tag);
    // The unique id changes the checksum from run to run, so only the part before it can be
    // compared with a fixed text.
    const QString serverName = PeerNames::serverName(appId);
    QVERIFY2(serverName.startsWith(QLatin1String("qtsingleapp-") + prefix + QLatin1Char('-')), qPrintable(serverName));
    const QString lockFile = rememberLockFile(serverName);

    QtLocalPeer peer(nullptr, appId);
    QVERIFY(QFile::exists(lockFile));
    // This call claims the first place and starts listening, so it has to come before the client
    // connects.
    QVERIFY(!peer.isSecondaryInstance());

    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    std::future<bool> delivered = deliverAndTakeReply(serverName, "ping");
    // The peer accepts, reads and answers in the event loop that wait() runs. Calling
    // delivered.get() first would block this thread while the client waits for its reply, until
    // the client gave up after 10 s.
    QVERIFY(received.wait(20000));
    QVERIFY(delivered.get());
    QCOMPARE(received.takeFirst().at(0).toString(), QStringLiteral("ping"));
}

void tst_QtLocalPeer::emptyIdIsLowerCaseApplicationPath()
{
    const QString derived = QCoreApplication::applicationFilePath().toLower();
    const QString lockFile = rememberLockFile(PeerNames::serverName(derived, true));
    // With true as the second argument the letters come from the program's file name:
    // tst_qtlocalpeer gives "tstqtl", whereas the letters of a whole path would start with its
    // directories.
    QVERIFY(lockFile.contains(QLatin1String("qtsingleapp-tstqtl-")));
    QCOMPARE(PeerNames::lockFilePath(QtLocalPeer::serverNameFor(derived, true)), lockFile);
    // The path follows from where the test program lies, so a file of an earlier run may exist
    // here and has to go before creation can be checked.
    QFile::remove(lockFile);
    QtLocalPeer peer(nullptr, QString());
    QCOMPARE(peer.applicationId(), derived);
    QCOMPARE(QtLocalPeer::defaultApplicationId(), derived);
    QVERIFY2(QFile::exists(lockFile), qPrintable(lockFile));
}

void tst_QtLocalPeer::checksumHasNoLeadingZeros()
{
    QString appId;
    // Starting above the limit makes the loop run at least once, so that appId is set.
    quint16 checksum = 0xFFFF;
    // Tries zeros0, zeros1 and so on until the checksum is below 0x1000, where its hex form has
    // fewer than four digits: 0x0abc is written "abc", not "0abc". The search is the same in each
    // run and ends on the same id.
    for (int n = 0; checksum >= 0x1000; ++n) {
        appId = QStringLiteral("zeros") + QString::number(n);
        const QByteArray bytes = appId.toUtf8();
        checksum = PeerNames::checksum(bytes);
    }
    const QString lockFile = PeerNames::lockFilePath(
        QStringLiteral("qtsingleapp-zeros-") + QString::number(checksum, 16) + PeerNames::sessionSuffix());
    QVERIFY(QString::number(checksum, 16).size() < 4);
    QCOMPARE(PeerNames::lockFilePath(QtLocalPeer::serverNameFor(appId, false)), lockFile);
    QFile::remove(lockFile);
    QtLocalPeer peer(nullptr, appId);
    QVERIFY2(QFile::exists(lockFile), qPrintable(lockFile));
    QFile::remove(lockFile);
}

void tst_QtLocalPeer::firstInstanceAnswersOnceAndNeverSendsToItself()
{
    const QString appId = PeerNames::uniqueId(QStringLiteral("once"));
    const QString serverName = PeerNames::serverName(appId);
    rememberLockFile(serverName);
    QtLocalPeer peer(nullptr, appId);
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    QVERIFY(!peer.isSecondaryInstance());
    // A repeated question must give the same answer; the peer's own lock must not make it look
    // like a second launch.
    QVERIFY(!peer.isSecondaryInstance());

    QElapsedTimer clock;
    clock.start();
    // The first instance has nobody to send to and must say so at once. The 4000 ms timeout
    // against the 2000 ms limit below shows that it did not sit the timeout out.
    QVERIFY(!peer.sendMessage(QStringLiteral("to myself"), 4000));
    QVERIFY(clock.elapsed() < 2000);

    std::future<bool> delivered = deliverAndTakeReply(serverName, "one");
    QVERIFY(received.wait(20000));
    QVERIFY(delivered.get());
    // Events go on for another 200 ms, so that a second emission of the same message would have
    // arrived before the count is taken.
    QTest::qWait(200);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("one"));
}

void tst_QtLocalPeer::sendMessageInUndecidedProcessClaimsFirstPlace()
{
    const QString appId = PeerNames::uniqueId(QStringLiteral("claim"));
    const QString serverName = PeerNames::serverName(appId);
    rememberLockFile(serverName);
    QtLocalPeer peer(nullptr, appId);
    // Nothing asked for the peer's place before this, so sendMessage decides it: it returns false
    // because this process becomes the first instance, and the delivery below shows that it now
    // listens.
    QVERIFY(!peer.sendMessage(QStringLiteral("hello"), 1000));
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);
    std::future<bool> delivered = deliverAndTakeReply(serverName, "now first");
    QVERIFY(received.wait(20000));
    QVERIFY(delivered.get());
}

void tst_QtLocalPeer::listenFailureIsReportedAndKeepsFirstPlace()
{
    const QString appId = PeerNames::uniqueId(QStringLiteral("blocked"));
    const QString serverName = PeerNames::serverName(appId);
    rememberLockFile(serverName);
    const QString address = PeerNames::serverAddress(serverName);
    // Building the peer does not listen yet, so the address can still be blocked between here and
    // the first isSecondaryInstance call.
    QtLocalPeer peer(nullptr, appId);
#ifdef Q_OS_WIN
    // A pipe of the server's name that allows no second instance makes listen fail.
    const QString pipeName = QLatin1String("\\\\.\\pipe\\") + address;
    const HANDLE blocker = CreateNamedPipeW(
        reinterpret_cast<LPCWSTR>(pipeName.utf16()), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    QVERIFY(blocker != INVALID_HANDLE_VALUE);
    // Closes the pipe on each way out of the test, including a check that fails and returns early.
    const auto closeBlocker = qScopeGuard([blocker] { CloseHandle(blocker); });
#else
    // A directory at the server's address is no leftover socket: the running
    // instance cannot remove it, and listen fails.
    QVERIFY(QDir().mkdir(address));
#endif
    // Collecting starts just before the two calls, so the count of one below covers both: the
    // second call must not warn again about the same failure.
    WarningCollector warnings;
    const bool secondary = peer.isSecondaryInstance();
    const bool secondaryAgain = peer.isSecondaryInstance();
    const QStringList lines = warnings.take();
#ifndef Q_OS_WIN
    // Removed ahead of the checks that may return early, so that nothing stays at the address. Its
    // success also shows that the peer left the directory in place.
    QVERIFY(QDir().rmdir(address));
#endif
    QVERIFY(!secondary);
    QVERIFY(!secondaryAgain);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("QtSingleCoreApplication: listen on local socket failed, ")),
        qPrintable(lines.first()));

    // The lock stays taken: another process counts as secondary.
    HelperProcess other;
    QVERIFY(other.start(HelperProcess::idArguments(appId)));
    QCOMPARE(other.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(other.finish());
}

void tst_QtLocalPeer::unusableLockFileIsAnError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("symlink to a missing file") << QStringLiteral("dangling");
    QTest::newRow("symlink to a file") << QStringLiteral("symlink");
}

void tst_QtLocalPeer::unusableLockFileIsAnError()
{
#ifdef Q_OS_WIN
    QSKIP("the lock file's checks against planted files and links are those of the other systems");
#endif
    QFETCH(QString, kind);
    const QString appId = PeerNames::uniqueId(QStringLiteral("unusable"));
    const QString serverName = PeerNames::serverName(appId);
    const QString lockFile = rememberLockFile(serverName);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    if (kind == QLatin1String("directory")) {
        // Planted before the peer exists, because the peer opens its lock file on construction.
        QVERIFY(QDir().mkdir(lockFile));
    } else {
        if (kind == QLatin1String("symlink")) {
            // The inner scope closes the file, and so writes out its content, before the link is
            // made and the peer can open it.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        // Makes lockFile a link to target. In the "dangling" case nothing exists there, and an
        // open that followed the link and created the file would leave one behind.
        QVERIFY(QFile::link(target, lockFile));
    }

    // The flags start with the values the checks below reject, so only the peer's answers can make
    // the test pass.
    bool secondary = true;
    bool secondaryAgain = true;
    bool sent = true;
    QStringList lines;
    {
        // The block destroys the peer before the helper starts, so that the helper meets the
        // planted entry and not something this process still holds.
        QtLocalPeer peer(nullptr, appId);
        WarningCollector warnings;
        secondary = peer.isSecondaryInstance();
        secondaryAgain = peer.isSecondaryInstance();
        sent = peer.sendMessage(QStringLiteral("lost"), 1000);
        lines = warnings.take();
    }
    // Nobody claims that another instance runs, and there is one warning.
    QVERIFY(!secondary);
    QVERIFY(!secondaryAgain);
    QVERIFY(!sent);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("QtLocalPeer: single instance unavailable, ")),
        qPrintable(lines.first()));
    // Without a usable lock the peer must not listen either, so no socket may have appeared at the
    // server's address.
    QVERIFY(!QFileInfo::exists(PeerNames::serverAddress(serverName)));
    // Nothing was made or changed where the link pointed.
    if (kind == QLatin1String("dangling")) {
        QVERIFY(!QFileInfo::exists(target));
    } else if (kind == QLatin1String("symlink")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }

    HelperProcess other;
    QVERIFY(other.start(HelperProcess::idArguments(appId)));
    QCOMPARE(other.ask("isRunning"), QByteArray("isRunning 0"));
    // The text goes as hex, here 6869 for "hi", after the timeout in ms. The reply starts with 0
    // or 1 for the result.
    QVERIFY(other.ask("send 1000 6869").startsWith("send 0"));
    QVERIFY(other.finish());
    // Counted after finish() over the helper's whole run: the question and the send together give
    // a single warning.
    QCOMPARE(other.standardError().count("QtLocalPeer: single instance unavailable, "), 1);

    // rmdir succeeds only on an empty directory, so this also shows that the peers neither
    // replaced it nor put anything into it.
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().rmdir(lockFile));
}

void tst_QtLocalPeer::rawClientSpeaksTheProtocol_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pieces");
    // A length of zero is already a complete message: it has to be acknowledged and delivered as
    // an empty string, not taken for a connection that sent nothing.
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("ascii") << QByteArrayLiteral("open /tmp/file.txt") << 1;
    QTest::newRow("utf-8") << QByteArrayLiteral("Gr\xc3\xbc\xc3\x9f"
                                                "e \xe2\x80\x93 \xf0\x9f\x98\x80")
                           << 1;
    // The size is given because the constructor would otherwise stop at the first NUL and yield an
    // empty array; the six bytes are NUL, a, NUL, NUL, b, NUL.
    QTest::newRow("NUL characters") << QByteArray("\0a\0\0b\0", 6) << 1;
    QTest::newRow("in pieces with pauses") << TestMessages::generated(300000).toUtf8() << 4;
}

void tst_QtLocalPeer::rawClientSpeaksTheProtocol()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pieces);
    HelperProcess running;
    const QString serverName = startRunning(running, QStringLiteral("raw"));
    QVERIFY(!serverName.isEmpty());

    QLocalSocket socket;
    socket.connectToServer(PeerNames::serverAddress(serverName));
    QVERIFY(socket.waitForConnected(10000));
    const QByteArray bytes = TestMessages::frame(text);
    // Adding 1 keeps the step above zero and the number of writes within pieces: 10 bytes in 4
    // pieces give a step of 3 and writes at 0, 3, 6 and 9, the last with a single byte.
    const int pieceSize = bytes.size() / pieces + 1;
    for (int offset = 0; offset < bytes.size(); offset += pieceSize) {
        if (offset > 0)
            QTest::qWait(300); // well inside the receiver's 2000 ms between pieces
        socket.write(bytes.mid(offset, pieceSize));
        QVERIFY(socket.waitForBytesWritten(10000));
    }
    QByteArray reply;
    QVERIFY(QTest::qWaitFor(
        [&] {
            reply += socket.readAll();
            return reply.size() >= 3;
        },
        30000));
    // Waits on after the three bytes and reads once more, so that anything sent beyond "ack" makes
    // the comparison fail.
    QTest::qWait(200);
    reply += socket.readAll();
    QCOMPARE(reply, QByteArray("ack"));

    // The message is emitted only once the sender has hung up.
    QVERIFY(running.linesStartingWith("message").isEmpty());
    socket.disconnectFromServer();
    // The explicit size keeps NUL characters in the text; without it the conversion would end at
    // the first one.
    const QString expected = QString::fromUtf8(text.constData(), text.size());
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(expected));
    QVERIFY(running.finish());
    QVERIFY(!running.standardError().contains(receptionFailed));
}

void tst_QtLocalPeer::senderWritesFrameAndChecksReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("sent");
    QTest::newRow("ack") << QByteArrayLiteral("ack") << true;
    // Only the first three bytes of a reply decide, so surplus bytes do no harm.
    QTest::newRow("ack and more") << QByteArrayLiteral("ackx") << true;
    QTest::newRow("wrong case") << QByteArrayLiteral("ACK") << false;
    QTest::newRow("partial") << QByteArrayLiteral("ac") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void tst_QtLocalPeer::senderWritesFrameAndChecksReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, sent);
    // This process stands in for the running instance: it holds the lock and
    // listens under the name with a server of its own.
    const QString appId = PeerNames::uniqueId(QStringLiteral("sender"));
    const QString serverName = PeerNames::serverName(appId);
    QtLP_Private::QtLockedFile lock(rememberLockFile(serverName));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    // With false the call does not wait for the lock: if something else holds it, the test fails
    // here instead of hanging.
    QVERIFY(lock.lock(QtLP_Private::QtLockedFile::ExclusiveLock, false));
    QLocalServer server;
    // On Unix a socket file left behind at this address would make listen fail.
    QLocalServer::removeServer(PeerNames::serverAddress(serverName));
    QVERIFY(server.listen(PeerNames::serverAddress(serverName)));

    HelperProcess secondary;
    QVERIFY(secondary.start(HelperProcess::idArguments(appId)));
    // The text has 7 UTF-16 units but 10 bytes in UTF-8 (two for the accented letter, four for the
    // emoji), so a sender that announced characters instead of bytes would be caught by the
    // comparison below.
    const QString text = QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80");
    // Only send, not ask: the helper can answer only after this process has taken the connection
    // and replied, so waiting for its line here would block both sides.
    secondary.send("send 3000 " + text.toUtf8().toHex());

    QVERIFY(server.waitForNewConnection(30000));
    QLocalSocket *connection = server.nextPendingConnection();
    const QByteArray expected = TestMessages::frame(text.toUtf8());
    QByteArray request;
    QVERIFY(QTest::qWaitFor(
        [&] {
            request += connection->readAll();
            return request.size() >= expected.size();
        },
        30000));
    QCOMPARE(request, expected);
    if (!reply.isEmpty()) {
        connection->write(reply);
        QVERIFY(connection->waitForBytesWritten(10000));
    }
    // A sender that has fewer than three bytes may still expect the rest; the hang-up tells it
    // that no more will come.
    if (reply.size() < 3)
        connection->disconnectFromServer();
    const QByteArray result = secondary.waitForLine("send");
    QVERIFY(result.startsWith(sent ? "send 1" : "send 0"));
    QVERIFY(secondary.finish());
    // The server owns the socket as its child, so a check that returned earlier leaves it to the
    // server's destructor. Here it goes explicitly, once the helper has finished.
    delete connection;
}

void tst_QtLocalPeer::senderGivesUpWithoutServer()
{
    const QString appId = PeerNames::uniqueId(QStringLiteral("noserver"));
    const QString serverName = PeerNames::serverName(appId);
    QtLP_Private::QtLockedFile lock(rememberLockFile(serverName));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.lock(QtLP_Private::QtLockedFile::ExclusiveLock, false));
    // The lock is held but nobody listens, so the helper must see a running instance it cannot
    // reach.
    QLocalServer::removeServer(PeerNames::serverAddress(serverName));

    HelperProcess secondary;
    QVERIFY(secondary.start(HelperProcess::idArguments(appId)));
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
    // The answer has the form "send", result, elapsed ms, so index 1 is the result and index 2 the
    // time taken.
    const QList<QByteArray> result = secondary.ask("send 2000 6869").split(' ');
    QCOMPARE(result.value(1), QByteArray("0"));
    // Two refused attempts with the 250 ms pause between them.
    QVERIFY2(result.value(2).toInt() >= 240, result.value(2).constData());
    QVERIFY2(result.value(2).toInt() < 2000 * 3, result.value(2).constData());
    QVERIFY(secondary.finish());
}

void tst_QtLocalPeer::badInputIsDroppedWithinItsBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    // The receiver's limits are 30000 ms for the length and 2000 ms between
    // pieces of text; the upper bounds leave room for a loaded machine.
    QTest::newRow("connect and stay silent") << QByteArray() << false << 25000 << 45000;
    // Half of the four length bytes, so the receiver fails while still reading the length.
    QTest::newRow("two bytes then hang up") << QByteArray(2, '\0') << true << 0 << 10000;
    // The announced length alone is above the bound, so the connection is dropped without waiting
    // for a timeout; hence the lower limit of 0.
    QTest::newRow("length 0xFFFFFFFF") << QByteArray(4, '\xff') + "abc" << false << 0 << 10000;
    // 67108865 bytes, one more than the largest length accepted; messageAtTheLengthBoundIsAccepted
    // covers the other side of the bound.
    QTest::newRow("length just above 64 MiB")
        << TestMessages::lengthBytes(64u * 1024u * 1024u + 1u) << false << 0 << 10000;
    // Seven bytes stay missing, so the 2000 ms limit between pieces has to end it. The lower limit
    // of 1500 shows that the receiver did wait for more.
    QTest::newRow("length 10, 3 bytes, stall") << TestMessages::lengthBytes(10) + "abc" << false << 1500 << 15000;
    QTest::newRow("length 10, 3 bytes, hang up") << TestMessages::lengthBytes(10) + "abc" << true << 0 << 10000;
    // Taken as a length, the first four bytes "GET " are 0x47455420, or 0x20544547 in the other
    // byte order. Both are far above 64 MiB, so the input is refused by its length.
    QTest::newRow("garbage") << QByteArrayLiteral("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << false << 0 << 10000;
}

void tst_QtLocalPeer::badInputIsDroppedWithinItsBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hangUp);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    HelperProcess running;
    const QString serverName = startRunning(running, QStringLiteral("bad"));
    QVERIFY(!serverName.isEmpty());

    QLocalSocket socket;
    socket.connectToServer(PeerNames::serverAddress(serverName));
    QVERIFY(socket.waitForConnected(10000));
    QElapsedTimer clock;
    clock.start();
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(10000));
    }
    if (hangUp)
        socket.disconnectFromServer();

    // Waits 5 s beyond the upper limit, so that a late drop is reported by the time check below
    // with its measured duration, rather than as a missing warning.
    QVERIFY2(running.waitForError(receptionFailed, 1, atMostMs + 5000), running.standardError().constData());
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= atLeastMs && took <= atMostMs, QByteArray::number(took).constData());
    QCOMPARE(running.standardError().count(receptionFailed), 1);
    // The receiver dropped its end of the connection.
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000));

    // One bad client must not cost the next one its service: a proper exchange on a new connection
    // still succeeds, and its message is the only one delivered.
    QCOMPARE(exchange(serverName, "still here"), QByteArray("ack"));
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(QStringLiteral("still here")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
}

// A later launch asks whether an instance runs by connecting, and may then
// send nothing: a connection closed before its first byte is no failure.
void tst_QtLocalPeer::connectionClosedUnusedIsNoFailure()
{
    HelperProcess running;
    const QString serverName = startRunning(running, QStringLiteral("unused"));
    QVERIFY(!serverName.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QLocalSocket socket;
        socket.connectToServer(PeerNames::serverAddress(serverName));
        QVERIFY(socket.waitForConnected(10000));
        socket.disconnectFromServer();
    }
    QCOMPARE(exchange(serverName, "after them"), QByteArray("ack"));
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(QStringLiteral("after them")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    // The absence of a warning is checked after a later message has come through, which gives the
    // receiver time to deal with the closed connections first.
    QVERIFY2(!running.standardError().contains(receptionFailed), running.standardError().constData());
    QVERIFY(running.finish());
}

void tst_QtLocalPeer::manyConnectionsInARow()
{
    HelperProcess running;
    const QString serverName = startRunning(running, QStringLiteral("many"));
    QVERIFY(!serverName.isEmpty());

    const int count = 40;
    for (int i = 0; i < count; ++i) {
        QLocalSocket socket;
        socket.connectToServer(PeerNames::serverAddress(serverName));
        QVERIFY(socket.waitForConnected(10000));
        // Odd rounds send two of the four length bytes, so 20 of the 40 connections end as
        // failures and the other 20 count as unused.
        if (i % 2)
            socket.write(QByteArray(2, '\0'));
        // The result is not checked, since the even rounds have nothing to write and the call then
        // returns false.
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    // Those that wrote a part of a length failed; the others sent nothing.
    QVERIFY2(running.waitForError(receptionFailed, count / 2), running.standardError().constData());
    // The receiver must still serve after 40 abandoned connections, and none of them may have
    // produced a message.
    QCOMPARE(exchange(serverName, "after the flood"), QByteArray("ack"));
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(QStringLiteral("after the flood")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
}

void tst_QtLocalPeer::messageAtTheLengthBoundIsAccepted()
{
    HelperProcess running;
    const QString serverName = startRunning(running, QStringLiteral("bound"));
    QVERIFY(!serverName.isEmpty());

    // The bound is inclusive: a text of exactly this many bytes is taken. Each "m" is one byte in
    // UTF-8, so the byte count equals the character count.
    const QByteArray text(int(QtLocalPeer::MaximumMessageLength), 'm');
    QCOMPARE(exchange(serverName, text), QByteArray("ack"));
    // The longer timeout leaves room for decoding and digesting a text of this size on a slow
    // machine.
    QCOMPARE(running.waitForLine("message", 120000), "message " + TestMessages::digest(QString::fromLatin1(text)));
    QVERIFY(running.finish());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file; without it the class's meta-object would be undefined at link time.
QT_RAVLIN_TEST_MAIN(tst_QtLocalPeer)
#include "tst_qtlocalpeer.moc"
