// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The running instance's memory under hostile clients: an announced length
// takes nothing ahead of its bytes, a refused allocation costs one connection
// and never the process, and everything held for messages not yet delivered
// stays within one bound. The clients are raw sockets, some in threads of
// their own; the figures come from /proc.

#include "helperprocess.h"
#include "peernames.h"
#include "rawclient.h"
#include "testmain.h"
#include "testmessages.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const QByteArray receptionFailed = QByteArrayLiteral("QtLocalPeer: Message reception failed");
constexpr qint64 mebibyte = 1024 * 1024;
// Connections the running instance reads at the same time.
constexpr int servedAtOnce = 64;

} // namespace

class tst_HostileMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void refusedMemoryEndsOnlyThatConnection_data();
    void refusedMemoryEndsOnlyThatConnection();
    void unfinishedTextsStayWithinTheTotalBound();
    void undeliveredMessagesStayWithinTheTotalBound_data();
    void undeliveredMessagesStayWithinTheTotalBound();

private:
    // Starts the running instance; serverAddress is what clients connect to.
    bool startRunning(HelperProcess &running, QString *serverAddress)
    {
        m_appId = PeerNames::uniqueId(QStringLiteral("hostmem"));
        const QString serverName = PeerNames::serverName(m_appId);
        *serverAddress = PeerNames::serverAddress(serverName);
        m_lockFile = PeerNames::lockFilePath(serverName);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef __SANITIZE_ADDRESS__
        // Freed blocks would stay resident in the sanitizer's quarantine and
        // count as held.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
#endif
        return running.start(HelperProcess::idArguments(m_appId), QStringList(), environment)
            && running.ask("isRunning") == "isRunning 0";
    }

    // A second launch of the application with the message; true when it was
    // acknowledged.
    bool startLaunch(HelperProcess &launch, const QString &message)
    {
        return launch.start(HelperProcess::idArguments(m_appId)
            + QStringList { QStringLiteral("--auto"), QString::fromLatin1(message.toUtf8().toHex()) });
    }

    // The next launch reaches the running instance and is delivered.
    bool launchDelivered(HelperProcess &running, const QString &message)
    {
        HelperProcess launch;
        const QByteArray delivered = "message " + TestMessages::digest(message);
        return startLaunch(launch, message) && launch.waitForExit() && launch.exitedCleanly()
            && running.waitForLine(delivered) == delivered;
    }

    QString m_appId;
    QString m_lockFile;
};

void tst_HostileMemory::cleanup()
{
    QFile::remove(m_lockFile);
}

void tst_HostileMemory::refusedMemoryEndsOnlyThatConnection_data()
{
    // In MiB; a negative limit counts above what the running instance
    // already has.
    QTest::addColumn<int>("limit");
    // One whole text that fits while it arrives but not once decoded, rather
    // than texts announced long and never sent.
    QTest::addColumn<bool>("wholeText");
    QTest::newRow("1 GiB, 64 texts announced at 64 MiB") << 1024 << false;
    QTest::newRow("2 GiB, 64 texts announced at 64 MiB") << 2048 << false;
    QTest::newRow("4 GiB, 64 texts announced at 64 MiB") << 4096 << false;
    QTest::newRow("96 MiB above use, a whole text of 64 MiB") << -96 << true;
}

void tst_HostileMemory::refusedMemoryEndsOnlyThatConnection()
{
    QFETCH(int, limit);
    QFETCH(bool, wholeText);
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer reserves terabytes of address space for its shadow: no address-space limit can hold it");
#endif
    HelperProcess running;
    QString serverAddress;
    QVERIFY(startRunning(running, &serverAddress));
    const qint64 pid = running.processId();
    const qint64 inUse = RawClient::statusKiB(pid, "VmSize") / 1024;
    QVERIFY(inUse > 0);
    const qint64 limitMiB = limit > 0 ? limit : inUse - limit;
    QVERIFY2(inUse + 64 < limitMiB, qPrintable(QStringLiteral("%1 MiB of address space in use").arg(inUse)));
    QCOMPARE(running.ask("aslimit " + QByteArray::number(limitMiB)), QByteArray("aslimit 1"));

    std::vector<int> clients;
    if (wholeText) {
        // The text fits while it arrives; its decoded form (128 MiB) does not.
        const int fd = RawClient::connectTo(serverAddress);
        QVERIFY(fd >= 0);
        clients.push_back(fd);
        RawClient::write(fd, TestMessages::frame(QByteArray(int(64 * mebibyte), 't')));
        QVERIFY(!RawClient::readAck(fd, 60000));
        QVERIFY2(running.waitForError("no memory to decode the text"), running.standardError().right(500).constData());
    } else {
        // Each announces the longest text there may be and sends 10 bytes of
        // it: 4 GiB announced in all.
        for (int i = 0; i < servedAtOnce; ++i) {
            const int fd = RawClient::connectTo(serverAddress);
            QVERIFY(fd >= 0);
            clients.push_back(fd);
            QVERIFY(RawClient::write(fd, TestMessages::lengthBytes(quint32(64 * mebibyte)) + "0123456789"));
        }
        // The answer comes after the event loop has gone through them.
        QTest::qWait(1000);
    }
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    qInfo("address space of the running instance: %lld MiB at the start, %lld MiB now, limit %lld MiB", inUse,
        RawClient::statusKiB(pid, "VmSize") / 1024, limitMiB);
    QVERIFY2(launchDelivered(running, QStringLiteral("within %1 MiB").arg(limitMiB)),
        running.standardError().right(500).constData());
    for (const int fd : clients)
        ::close(fd);
    // The unfinished ones fail as their senders go; the one that made room
    // for the launch failed already.
    if (!wholeText)
        QVERIFY(running.waitForError(receptionFailed, servedAtOnce));
    QVERIFY(running.finish());
    QVERIFY(running.exitedCleanly());
}

void tst_HostileMemory::unfinishedTextsStayWithinTheTotalBound()
{
    HelperProcess running;
    QString serverAddress;
    QVERIFY(startRunning(running, &serverAddress));
    const qint64 pid = running.processId();
    const qint64 before = RawClient::statusKiB(pid, "VmHWM");
    QVERIFY(before > 0);

    // 50 uploads of 60 MiB each stop 1 MiB short of their text; each keeps
    // its connection alive with a byte now and then, so only the total bound
    // can drop them before their deadlines.
    const int uploads = 50;
    const qint64 length = 60 * 1024 * 1024;
    const QByteArray piece(1024 * 1024, 'u');
    std::vector<int> connections;
    for (int i = 0; i < uploads; ++i) {
        const int fd = RawClient::connectTo(serverAddress);
        QVERIFY(fd >= 0);
        connections.push_back(fd);
        const QByteArray header = TestMessages::lengthBytes(quint32(length));
        if (!RawClient::write(fd, header.constData(), header.size()))
            continue;
        qint64 left = length - piece.size();
        while (left > 0) {
            const qint64 size = qMin<qint64>(left, piece.size());
            if (!RawClient::write(fd, piece.constData(), size))
                break;
            left -= size;
        }
        for (int earlier : connections)
            RawClient::write(earlier, "u", 1);
    }
    QTest::qWait(500);
    const qint64 peak = RawClient::statusKiB(pid, "VmHWM");
    for (int fd : connections)
        ::close(fd);
    qInfo("peak resident size of the running instance: %lld MiB before, %lld MiB after %d x 60 MiB", before / 1024,
        peak / 1024, uploads);
    // The bound (256 MiB), what the connections' buffers hold, and room for
    // a text that grows while an older one gives way.
    QVERIFY2(peak - before < (256 + 64 + 128) * 1024, qPrintable(QString::number(peak / 1024)));
    QVERIFY(running.waitForError(receptionFailed, uploads - 4));

    HelperProcess launch;
    const QString legitimate = QStringLiteral("after the uploads");
    QVERIFY(startLaunch(launch, legitimate));
    QVERIFY(launch.waitForExit());
    QVERIFY2(launch.exitedCleanly(), launch.standardError().constData());
    QCOMPARE(running.waitForLine("message"), "message " + TestMessages::digest(legitimate));
    QVERIFY(running.finish());
}

void tst_HostileMemory::undeliveredMessagesStayWithinTheTotalBound_data()
{
    // How often a new sender comes that completes its message and then
    // keeps its connection open; 0 for one such sender for the whole run.
    QTest::addColumn<int>("renewHolderEvery");
    QTest::newRow("one holder") << 0;
    QTest::newRow("holders renewed every 1.9 s") << 1900;
}

void tst_HostileMemory::undeliveredMessagesStayWithinTheTotalBound()
{
    QFETCH(int, renewHolderEvery);
    HelperProcess running;
    QString serverAddress;
    QVERIFY(startRunning(running, &serverAddress));
    const qint64 pid = running.processId();
    const qint64 before = RawClient::statusKiB(pid, "VmHWM");
    QVERIFY(before > 0);

    // A message acknowledged and held open: every message that completes
    // after it waits for its close (at most 2 s, or its successor's).
    std::vector<int> holders;
    const auto hold = [&] {
        const int fd = RawClient::connectTo(serverAddress);
        if (fd >= 0 && RawClient::write(fd, TestMessages::frame("hold")) && RawClient::readAck(fd, 30000))
            holders.push_back(fd);
        else if (fd >= 0)
            ::close(fd);
    };
    hold();
    QCOMPARE(int(holders.size()), 1);

    // 4 senders of whole 16 MiB messages, back to back for 10 s.
    const QString text(int(16 * mebibyte), QLatin1Char('m'));
    const QByteArray message = TestMessages::frame(text.toUtf8());
    std::atomic<bool> stop(false);
    std::atomic<int> acknowledged(0);
    std::atomic<int> refused(0);
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i) {
        senders.emplace_back([&] {
            while (!stop) {
                const int fd = RawClient::connectTo(serverAddress);
                const bool taken = fd >= 0 && RawClient::write(fd, message) && RawClient::readAck(fd, 30000);
                ++(taken ? acknowledged : refused);
                if (fd >= 0)
                    ::close(fd);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    QElapsedTimer clock;
    clock.start();
    qint64 renewed = 0;
    while (clock.elapsed() < 10000) {
        QTest::qWait(50);
        if (renewHolderEvery > 0 && clock.elapsed() - renewed >= renewHolderEvery) {
            renewed = clock.elapsed();
            hold();
        }
    }
    stop = true;
    for (std::thread &sender : senders)
        sender.join();
    for (const int fd : holders)
        ::close(fd);

    // Every acknowledged message is delivered, none twice.
    const QByteArray delivered = "message " + TestMessages::digest(text);
    QVERIFY2(QTest::qWaitFor([&] { return running.linesStartingWith(delivered).size() >= acknowledged; }, 60000),
        running.standardError().right(500).constData());
    const qint64 peak = RawClient::statusKiB(pid, "VmHWM");
    QTest::qWait(300);
    QCOMPARE(int(running.linesStartingWith(delivered).size()), int(acknowledged));
    qInfo("peak resident size of the running instance: %lld MiB before, %lld MiB after; %d messages of 16 MiB "
          "delivered, %d refused, %d holders",
        before / 1024, peak / 1024, int(acknowledged), int(refused), int(holders.size()));
    QVERIFY(acknowledged > 0);
    // The bound (256 MiB) and one message being decoded (128 MiB at most).
    QVERIFY2(peak - before < 384 * 1024, qPrintable(QString::number((peak - before) / 1024)));
    QVERIFY(launchDelivered(running, QStringLiteral("after the senders")));
    QVERIFY(running.finish());
}

QT_RAVLIN_TEST_MAIN(tst_HostileMemory)
#include "tst_hostilememory.moc"
