// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "helperprocess.h"
#include "metaobjecttable.h"
#include "peernames.h"
#include "testmain.h"
#include "testmessages.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// Checks how processes sharing one application id find each other, by starting real helper
// processes, sending them text commands and comparing the lines they answer or print on their own.
// Usually one helper first becomes the running instance, a secondary then sends text, and the test
// waits for the receiver's "message" line, which carries a digest of that text. Texts travel to
// the helpers as hex, so spaces, NULs and line ends cannot break a command. Ids come from newId(),
// which notes their lock files for cleanup(); an id made any other way has to be noted by hand.
QByteArray hex(const QString &text)
{
    return text.toUtf8().toHex();
}

// The line a receiver is expected to print for this text. Comparing digests means the text itself
// never has to come back through the helper's output.
QByteArray messageLine(const QString &text)
{
    return "message " + TestMessages::digest(text);
}

// "... raises <n>" at the end of a helper line.
int raisesIn(const QByteArray &line)
{
    // "... raises 3" gives 3. Without a space lastIndexOf() is -1 and the whole line is converted;
    // anything that is not a number reads as 0, so a malformed line looks like a window that was
    // not raised.
    return line.mid(line.lastIndexOf(' ') + 1).toInt();
}

QByteArray stateIn(const QByteArray &line)
{
    // The marker with both its spaces is 7 characters long, so "window state 3 raises 1" is cut to
    // "3 raises 1" and then to "3". A line without the marker gives an empty array, which equals
    // none of the expected state numbers.
    const int at = line.indexOf(" state ");
    return at < 0 ? QByteArray() : line.mid(at + 7).split(' ').value(0);
}

} // namespace

// Qt Test runs the private slots as test functions and feeds each one from the slot of the same
// name ending in _data, if there is one. One object serves them all, so m_lockFiles is the only
// state that could pass from one test to the next.
class tst_QtSingleApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void metaObjectListsTheInterface();
    void firstToAskIsTheRunningInstance_data();
    void firstToAskIsTheRunningInstance();
    void bothConstructorsWithEmptyIdSeeEachOther();
    void launchesInDifferentEnvironmentsMeet();
    void secondaryBecomesRunningAfterTheRunningInstanceEnds();
    void messagesArriveIntact_data();
    void messagesArriveIntact();
    void sendMessageInRunningInstanceReturnsFalse();
    void senderHandsTheForegroundToTheRunningInstance();
    void stoppedRunningInstanceKeepsItsName();
    void killedRunningInstanceIsReplaced();
    void tenProcessesStartedTogether();
    void nestedEventLoopInReceiver();
    void otherUserCanNeitherConnectNorTakeOver();

    void activation_data();
    void activation();
    void activateWindowWithoutWindowDoesNothing();
    void destroyedActivationWindowIsNeverTouched();

private:
    // Derives the lock file's path from the id by way of the server name and notes it before a
    // helper has started, so the file is removed even when the test fails early. A test may call
    // this more than once, for ids that must not meet.
    QString newId(const QString &tag)
    {
        const QString appId = PeerNames::uniqueId(tag);
        m_lockFiles.append(PeerNames::lockFilePath(PeerNames::serverName(appId)));
        return appId;
    }

    // A helper with that id that has become the running instance.
    bool startRunning(HelperProcess &helper, const QString &appId)
    {
        // Starting does not claim the name, asking does, so the question is part of the job. The
        // answer reads the other way round from what one might expect: 0 means that no other
        // instance is running and this process is now the one, 1 that it is a secondary.
        return helper.start(HelperProcess::idArguments(appId)) && helper.ask("isRunning") == "isRunning 0";
    }

    // Sends from a fresh secondary process and checks the acknowledgement.
    bool sendFromSecondary(const QString &appId, const QString &text)
    {
        HelperProcess secondary;
        // The steps stop at the first failure, and false does not tell which it was. There must
        // already be a running instance, or the new process would take that place itself and
        // answer 0. Only the start of the send answer is compared, because the elapsed
        // milliseconds follow the result. The sender has ended on success, so callers need only
        // wait for the receiver's line.
        return secondary.start(HelperProcess::idArguments(appId)) && secondary.ask("isRunning") == "isRunning 1"
            && secondary.ask("send 20000 " + hex(text)).startsWith("send 1") && secondary.finish();
    }

    // Paths that cleanup() still has to remove, for the current test function or data row alone.
    QStringList m_lockFiles;
};

// Qt Test calls this slot by its name after each test function and each data row, also after a
// failed or skipped one. That matters because a failing QVERIFY returns from the test at once. The
// result of remove() is ignored: a path with no file behind it is fine.
void tst_QtSingleApplication::cleanup()
{
    for (const QString &path : qAsConst(m_lockFiles))
        QFile::remove(path);
    m_lockFiles.clear();
}

void tst_QtSingleApplication::metaObjectListsTheInterface()
{
    const QMetaObject &meta = QtSingleApplication::staticMetaObject;
    const QString mismatch = metaObjectMismatch(meta,
        { "QtSingleApplication", &QApplication::staticMetaObject,
            { { "messageReceived(QString)", QMetaMethod::Signal }, { "sendMessage(QString,int)", QMetaMethod::Slot },
                { "sendMessage(QString)", QMetaMethod::Slot }, { "activateWindow()", QMetaMethod::Slot } },
            {} });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // methodOffset() skips what is inherited from QApplication, so first is messageReceived, first
    // + 1 the full sendMessage and first + 2 its form without a timeout. moc marks that form as
    // Cloned since it stems from a default argument. The signatures above hold no return type,
    // hence the separate look at "bool".
    const int first = meta.methodOffset();
    QCOMPARE(meta.method(first + 1).typeName(), "bool");
    QCOMPARE(meta.method(first + 2).attributes() & QMetaMethod::Cloned, int(QMetaMethod::Cloned));
}

void tst_QtSingleApplication::firstToAskIsTheRunningInstance_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<QByteArray>("firstAsks");
    QTest::newRow("two") << 2 << QByteArray("isRunning");
    QTest::newRow("three") << 3 << QByteArray("isRunning");
    // Here initialize makes the claim, and the isRunning questions that follow only confirm it.
    QTest::newRow("initialize claims first place") << 2 << QByteArray("initialize");
}

void tst_QtSingleApplication::firstToAskIsTheRunningInstance()
{
    QFETCH(int, processes);
    QFETCH(QByteArray, firstAsks);
    const QString appId = newId(QStringLiteral("first"));
    std::vector<std::unique_ptr<HelperProcess>> helpers;
    for (int i = 0; i < processes; ++i) {
        helpers.push_back(std::make_unique<HelperProcess>());
        QVERIFY(helpers.back()->start(HelperProcess::idArguments(appId)));
    }
    // Started in order, asked in reverse: asking decides, not starting.
    HelperProcess &first = *helpers.back();
    // The claim is made by this command. Its answer differs between the rows, so it only has to be
    // there; the two questions after it show that the result holds when asked again.
    QVERIFY(!first.ask(firstAsks).isEmpty());
    QCOMPARE(first.ask("isRunning"), QByteArray("isRunning 0"));
    QCOMPARE(first.ask("isRunning"), QByteArray("isRunning 0"));
    // With three processes the first to ask was index 2, and this loop asks 1 and then 0. The
    // index is signed so that it can drop below zero and end the loop.
    for (int i = processes - 2; i >= 0; --i)
        QCOMPARE(helpers[size_t(i)]->ask("isRunning"), QByteArray("isRunning 1"));
    QCOMPARE(first.ask("id"), "id " + hex(appId));
    for (auto &helper : helpers)
        QVERIFY(helper->finish());
}

void tst_QtSingleApplication::bothConstructorsWithEmptyIdSeeEachOther()
{
    // With no id given, both constructors are expected to fall back to the executable's canonical
    // path in lower case. Symbolic links are resolved here too, or a linked build directory would
    // give another string.
    const QString derived = QFileInfo(QStringLiteral(SINGLE_INSTANCE_HELPER)).canonicalFilePath().toLower();
    // Noted by hand because this id does not come from newId(): the same path gives the same id in
    // every run, so a leftover lock file would be met again.
    m_lockFiles.append(PeerNames::lockFilePath(PeerNames::serverName(derived, true)));
    HelperProcess withFlag;
    HelperProcess withEmptyId;
    QVERIFY(withFlag.start({ QStringLiteral("--flag-ctor") }));
    QVERIFY(withEmptyId.start({ QStringLiteral("--empty-id") }));
    QCOMPARE(withFlag.ask("id"), "id " + hex(derived));
    QCOMPARE(withEmptyId.ask("id"), "id " + hex(derived));
    QCOMPARE(withFlag.ask("isRunning"), QByteArray("isRunning 0"));
    QCOMPARE(withEmptyId.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(withEmptyId.ask("send 20000 " + hex(QStringLiteral("hi"))).startsWith("send 1"));
    QCOMPARE(withFlag.waitForLine("message"), messageLine(QStringLiteral("hi")));
    QVERIFY(withEmptyId.finish());
    QVERIFY(withFlag.finish());
}

void tst_QtSingleApplication::launchesInDifferentEnvironmentsMeet()
{
    // As a desktop launch, one from a shell with runtime and temporary
    // directories of its own, and one from cron with neither would be, each
    // in another working directory: all of them meet in one place.
    const QString appId = newId(QStringLiteral("environments"));
    // Declared before the helpers and so destroyed after them, since they use directories inside
    // it as their working directories.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const int count = 3;
    std::vector<std::unique_ptr<HelperProcess>> helpers;
    for (int i = 0; i < count; ++i) {
        const QString directory = scratch.filePath(QStringLiteral("launch%1").arg(i));
        QVERIFY(QDir().mkpath(directory + QStringLiteral("/tmp")));
        // Access for the owner alone (0700) is what the XDG base directory specification asks of a
        // runtime directory; mkpath() leaves the mode to the umask.
        QVERIFY(
            QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Launches 0 and 1 get directories of their own, and launch 2 gets neither variable. They
        // are removed explicitly because the environment starts as a copy of the test's own, which
        // may have them set.
        if (i + 1 < count) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory);
            environment.insert(QStringLiteral("TMPDIR"), directory + QStringLiteral("/tmp"));
        } else {
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            environment.remove(QStringLiteral("TMPDIR"));
        }
        helpers.push_back(std::make_unique<HelperProcess>());
        helpers.back()->process().setWorkingDirectory(directory);
        QVERIFY(helpers.back()->start(HelperProcess::idArguments(appId), QStringList(), environment));
    }
    HelperProcess &running = *helpers.front();
    QCOMPARE(running.ask("isRunning"), QByteArray("isRunning 0"));
    // The running instance is launch 0, so each later one has to find it although its own
    // variables name another place or none. The delivered message shows that both sides mean the
    // same server, not just the same lock.
    for (int i = 1; i < count; ++i) {
        HelperProcess &later = *helpers[size_t(i)];
        QCOMPARE(later.ask("isRunning"), QByteArray("isRunning 1"));
        const QString text = QStringLiteral("from launch %1").arg(i);
        QVERIFY(later.ask("send 20000 " + hex(text)).startsWith("send 1"));
        QCOMPARE(running.waitForLine("message"), messageLine(text));
    }
    for (auto &helper : helpers)
        QVERIFY(helper->finish());
}

void tst_QtSingleApplication::secondaryBecomesRunningAfterTheRunningInstanceEnds()
{
    const QString appId = newId(QStringLiteral("after"));
    HelperProcess running;
    HelperProcess secondary;
    QVERIFY(startRunning(running, appId));
    QVERIFY(secondary.start(HelperProcess::idArguments(appId)));
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
    // The running instance has to be gone before the secondary is asked again. The earlier answer
    // of 1 is not final: the same process tries anew on the next question and now takes the free
    // place.
    QVERIFY(running.finish());
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 0"));
    QVERIFY(sendFromSecondary(appId, QStringLiteral("to the new one")));
    QCOMPARE(secondary.waitForLine("message"), messageLine(QStringLiteral("to the new one")));
    QVERIFY(secondary.finish());
}

void tst_QtSingleApplication::messagesArriveIntact_data()
{
    QTest::addColumn<QString>("text");
    static const char withNuls[] = "\0first\0\0second\0";
    QTest::newRow("empty") << QString();
    // The length is passed because fromUtf8() would otherwise stop at the leading NUL and give an
    // empty string. The array has 16 bytes with the terminator the compiler adds; taking off 1
    // leaves 15 and keeps the text's own last NUL.
    QTest::newRow("NUL characters") << QString::fromUtf8(withNuls, int(sizeof withNuls) - 1);
    QTest::newRow("non-ASCII") << QString::fromUtf8(
        "\xc3\x84rger \xe2\x82\xac \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80");
    QTest::newRow("embedded NUL") << QString(QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    // 6 * 1024 * 1024 is 6291456, far above the limit of 1000 at which messagesArriveIntact()
    // switches to the sendsize command.
    QTest::newRow("several megabytes") << TestMessages::generated(6 * 1024 * 1024);
}

void tst_QtSingleApplication::messagesArriveIntact()
{
    QFETCH(QString, text);
    const QString appId = newId(QStringLiteral("intact"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    HelperProcess secondary;
    QVERIFY(secondary.start(HelperProcess::idArguments(appId)));
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
    // Hex takes two digits for every UTF-8 byte, so a long text would make a command of many
    // megabytes. Only its size is sent instead, and the helper has to come up with the same text,
    // or the digests compared below would differ.
    const QByteArray command = text.size() > 1000
        ? QByteArray("sendsize 30000 " + QByteArray::number(text.toUtf8().size()))
        : QByteArray("send 20000 " + hex(text));
    // The result stands between two spaces, as in "send 1 12", whichever of the two commands was
    // used, so one check serves both.
    QVERIFY(secondary.ask(command, 120000).contains(" 1 "));
    QCOMPARE(running.waitForLine("message"), messageLine(text));
    QVERIFY(secondary.finish());
    QVERIFY(running.finish());
}

void tst_QtSingleApplication::senderHandsTheForegroundToTheRunningInstance()
{
#ifndef Q_OS_WIN
    QSKIP("a right of Windows alone; elsewhere the proof travels beside the message (tst_windowactivation)");
#else
    const QString appId = newId(QStringLiteral("foreground"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The grant leaves no other trace that the test could read, so the sender's debug output for
    // this category is turned on and looked for in its standard error.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.ravlin.activation.debug=true"));
    HelperProcess secondary;
    QVERIFY(secondary.start(HelperProcess::idArguments(appId), QStringList(), env));
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
    QVERIFY(secondary.ask("send 20000 " + hex(QStringLiteral("front"))).startsWith("send 1"));
    // The sender ends before its standard error is read, so all of its output is there. The
    // running helper stays up, as its process id is part of the expected text.
    QVERIFY(secondary.finish());
    // Granted to the running instance's process, whatever Wine answers.
    const QByteArray call = "process " + QByteArray::number(running.processId()) + " to set the foreground window";
    QVERIFY2(secondary.standardError().contains(call), secondary.standardError().constData());
    QVERIFY(running.finish());
#endif
}

void tst_QtSingleApplication::sendMessageInRunningInstanceReturnsFalse()
{
    const QString appId = newId(QStringLiteral("self"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // The answer splits into the command, the result and the elapsed milliseconds. value() gives
    // an empty array for a missing field, which would pass as 0 ms, so the result is checked
    // before the time.
    const QList<QByteArray> self = running.ask("send 4000 " + hex(QStringLiteral("to myself"))).split(' ');
    QCOMPARE(self.value(1), QByteArray("0"));
    QVERIFY2(self.value(2).toInt() < 2000, self.value(2).constData()); // no connection attempt waited

    // A process that had not asked becomes the running instance by sending.
    const QString otherId = newId(QStringLiteral("undecided"));
    HelperProcess undecided;
    QVERIFY(undecided.start(HelperProcess::idArguments(otherId)));
    QVERIFY(undecided.ask("send 2000 " + hex(QStringLiteral("x"))).startsWith("send 0"));
    QCOMPARE(undecided.ask("isRunning"), QByteArray("isRunning 0"));

    // The probe gives the count below its meaning: once it has arrived, a single message line
    // shows that "to myself" was not delivered. Without it, the test could only wait and hope that
    // nothing more comes.
    QVERIFY(sendFromSecondary(appId, QStringLiteral("probe")));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("probe")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(undecided.finish());
    QVERIFY(running.finish());
}

void tst_QtSingleApplication::stoppedRunningInstanceKeepsItsName()
{
#ifndef Q_OS_UNIX
    QSKIP("needs SIGSTOP");
#else
    const QString appId = newId(QStringLiteral("stopped"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // A process cannot catch or ignore SIGSTOP. It stays alive and keeps what it holds but answers
    // nothing, so a secondary has to tell a silent instance from a dead one.
    QCOMPARE(::kill(pid_t(running.processId()), SIGSTOP), 0);

    HelperProcess secondary;
    QVERIFY(secondary.start(HelperProcess::idArguments(appId)));
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
    // The explicit timeout, then the one-argument slot through the
    // meta-object, which waits 5000 ms for the reply.
    const QList<QByteArray> explicitTimeout = secondary.ask("send 1000 " + hex(QStringLiteral("one"))).split(' ');
    const QList<QByteArray> slotDefault = secondary.ask("sendmeta " + hex(QStringLiteral("two"))).split(' ');
    QCOMPARE(explicitTimeout.value(1), QByteArray("0"));
    QCOMPARE(slotDefault.value(0), QByteArray("sendmeta"));
    QCOMPARE(slotDefault.value(1), QByteArray("0"));
    const int explicitMs = explicitTimeout.value(2).toInt();
    const int slotMs = slotDefault.value(2).toInt();
    // The lower bounds allow 100 ms less than the timeouts of 1000 and 5000 ms, showing that the
    // sender really waited. The upper bounds come to 5250 and 17250 ms.
    QVERIFY2(explicitMs >= 900 && explicitMs < 3 * 1000 + 250 + 2000, explicitTimeout.value(2).constData());
    QVERIFY2(slotMs >= 4900 && slotMs < 3 * 5000 + 250 + 2000, slotDefault.value(2).constData());
    // Two sends without a reply must not make the secondary take over: the stopped process is
    // still the running instance.
    QCOMPARE(secondary.ask("isRunning"), QByteArray("isRunning 1"));
#ifdef Q_OS_LINUX
    QVERIFY(QFile::exists(PeerNames::serverAddress(PeerNames::serverName(appId))));
#endif

    QCOMPARE(::kill(pid_t(running.processId()), SIGCONT), 0);
    QVERIFY(sendFromSecondary(appId, QStringLiteral("after SIGCONT")));
    // Waits for this exact line and not just the next "message" line, since the two texts whose
    // senders gave up may still turn up once the process goes on. The test leaves open whether
    // they do.
    QVERIFY(!running.waitForLine(messageLine(QStringLiteral("after SIGCONT"))).isEmpty());
    QVERIFY(secondary.finish());
    QVERIFY(running.finish());
#endif
}

void tst_QtSingleApplication::killedRunningInstanceIsReplaced()
{
    const QString appId = newId(QStringLiteral("killed"));
    HelperProcess killed;
    QVERIFY(startRunning(killed, appId));
    // kill() gives the process no chance to tidy up, unlike finish() in the other tests. The exit
    // status is then compared with CrashExit, to be sure that it did not end in the ordinary way.
    killed.process().kill();
    QVERIFY(killed.waitForExit());
    QCOMPARE(killed.process().exitStatus(), QProcess::CrashExit);
#ifdef Q_OS_LINUX
    // The dead instance left its server name behind.
    QVERIFY(QFile::exists(PeerNames::serverAddress(PeerNames::serverName(appId))));
#endif

    HelperProcess next;
    // The very first question must already be answered with 0, so whatever the dead instance left
    // is overcome within that one attempt. The message after it shows that the name leads to the
    // new process.
    QVERIFY(startRunning(next, appId));
    QVERIFY(sendFromSecondary(appId, QStringLiteral("hello again")));
    QCOMPARE(next.waitForLine("message"), messageLine(QStringLiteral("hello again")));
    QVERIFY(next.finish());
}

void tst_QtSingleApplication::tenProcessesStartedTogether()
{
    const QString appId = newId(QStringLiteral("race"));
    const int count = 10;
    std::vector<std::unique_ptr<HelperProcess>> helpers;
    for (int i = 0; i < count; ++i) {
        helpers.push_back(std::make_unique<HelperProcess>());
        const QString text = QStringLiteral("from %1").arg(i);
        // With --auto a helper asks and sends without being told to, so the test's own questions
        // do not put the processes in an order and they can compete for the name.
        QVERIFY(helpers.back()->start(HelperProcess::idArguments(appId)
            + QStringList { QStringLiteral("--auto"), QString::fromLatin1(hex(text)) }));
    }
    HelperProcess *running = nullptr;
    QSet<QByteArray> expected;
    for (int i = 0; i < count; ++i) {
        const QByteArray answer = helpers[size_t(i)]->waitForLine("isRunning");
        QVERIFY(!answer.isEmpty());
        // Exactly one process may answer 0, and any of the ten may be the one. The others' texts
        // are collected as expected, so the running instance's own text must not arrive.
        if (answer == "isRunning 0") {
            QVERIFY2(!running, "two running instances");
            running = helpers[size_t(i)].get();
        } else {
            expected.insert(messageLine(QStringLiteral("from %1").arg(i)));
        }
    }
    QVERIFY(running);
    QCOMPARE(expected.size(), count - 1);
    // The running instance does not end by itself, so it is left out here and finished last, after
    // its messages have been counted.
    for (auto &helper : helpers) {
        if (helper.get() != running) {
            QVERIFY(helper->waitForExit());
            QVERIFY2(helper->exitedCleanly(), helper->standardError().constData());
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return running->linesStartingWith("message").size() >= count - 1; }, 60000));
    const QList<QByteArray> received = running->linesStartingWith("message");
    // Both comparisons are needed. If one text came twice and another not at all, the list would
    // still have 9 entries but the set only 8; if all came and one was repeated, the set would
    // match but the list would have 10. The order is not compared, because the senders overlap.
    QCOMPARE(received.size(), count - 1);
    QCOMPARE(QSet<QByteArray>(received.begin(), received.end()), expected);
    QVERIFY(running->finish());
}

void tst_QtSingleApplication::nestedEventLoopInReceiver()
{
    const QString appId = newId(QStringLiteral("nested"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // Has to be set before the senders start, so that the first message already meets a receiver
    // with a nested event loop.
    QCOMPARE(running.ask("nested 400"), QByteArray("nested"));

    const int count = 6;
    std::vector<std::unique_ptr<HelperProcess>> senders;
    QSet<QByteArray> expected;
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("nested %1").arg(i);
        expected.insert(messageLine(text));
        senders.push_back(std::make_unique<HelperProcess>());
        QVERIFY(senders.back()->start(HelperProcess::idArguments(appId)
            + QStringList { QStringLiteral("--auto"), QString::fromLatin1(hex(text)) }));
    }
    for (auto &sender : senders) {
        QVERIFY(sender->waitForExit());
        QVERIFY2(sender->exitedCleanly(), sender->standardError().constData());
    }
    // The wait is for the "handled" lines, and both kinds are then counted: six of each means that
    // no message was lost, repeated or left unfinished while others came in during a receiver's
    // nested loop.
    QVERIFY(QTest::qWaitFor([&] { return running.linesStartingWith("handled").size() >= count; }, 60000));
    const QList<QByteArray> received = running.linesStartingWith("message");
    QCOMPARE(received.size(), count);
    QCOMPARE(QSet<QByteArray>(received.begin(), received.end()), expected);
    QCOMPARE(running.linesStartingWith("handled").size(), count);
    QVERIFY(running.finish());
}

void tst_QtSingleApplication::otherUserCanNeitherConnectNorTakeOver()
{
#ifndef Q_OS_UNIX
    QSKIP("needs setpriv");
#else
    // Only root may start a process as another user. The running instance therefore belongs to
    // root in this test, and the client to nobody.
    if (::geteuid() != 0)
        QSKIP("runs only as root: it starts a client as the user nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv is not installed");

    const QString appId = newId(QStringLiteral("isolated"));
    const QByteArray address = PeerNames::serverAddress(PeerNames::serverName(appId)).toUtf8();
    HelperProcess running;
    QVERIFY(startRunning(running, appId));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copied environment may name root's runtime directory, which is not the other user's.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    HelperProcess other;
    // This goes in front of the helper's own command line. It changes user and group and also
    // drops the supplementary groups, through which the client could otherwise keep some of root's
    // access.
    const QStringList asNobody { setpriv, QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
        QStringLiteral("--clear-groups") };
    // A skip and not a failure: nobody may lack the right to reach the helper in the build
    // directory, which says nothing about the isolation tested here.
    if (!other.start(HelperProcess::idArguments(appId), asNobody, environment))
        QSKIP(qPrintable(
            QStringLiteral("the helper does not run as nobody: ") + QString::fromLocal8Bit(other.standardError())));

    QCOMPARE(other.ask("rawconnect " + address), QByteArray("rawconnect 0"));
    // It cannot even see the name (removeServer then reports that nothing is
    // left to remove), and it cannot listen there.
    const QByteArray takeover = other.ask("rawtakeover " + address);
    // Only the last field, the result of listening, is fixed at 0. The field before it tells how
    // the removal went and is left open, so the existence of root's address is checked separately
    // on the next line.
    QVERIFY2(takeover.startsWith("rawtakeover ") && takeover.endsWith(" 0"), takeover.constData());
    QVERIFY(QFileInfo(QString::fromUtf8(address)).exists());
    // The other user's process is an instance of its own (or, without a
    // private directory of its own, an independent one).
    QCOMPARE(other.ask("isRunning"), QByteArray("isRunning 0"));
    QVERIFY(other.ask("send 2000 " + hex(QStringLiteral("intruder"))).startsWith("send 0"));
    QVERIFY(other.finish());

    // Shows that the attempts did the running instance no harm. As this is then its only message
    // line, "intruder" did not reach it either.
    QVERIFY(sendFromSecondary(appId, QStringLiteral("still reachable")));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("still reachable")));
    QCOMPARE(running.linesStartingWith("message").size(), 1);
    QVERIFY(running.finish());
#endif
}

void tst_QtSingleApplication::activation_data()
{
    QTest::addColumn<int>("activations");
    QTest::addColumn<bool>("thenOff");
    QTest::addColumn<int>("raisesPerMessage");
    QTest::addColumn<QByteArray>("stateAfter");
    // The helper reports window states as plain numbers: minimized and maximized together are 1 |
    // 2 = 3, maximized alone is 2. An activation should clear the minimized part and leave the
    // window maximized.
    const QByteArray minimizedMaximized = QByteArray::number(int(Qt::WindowMinimized | Qt::WindowMaximized));
    const QByteArray maximized = QByteArray::number(int(Qt::WindowMaximized));
    QTest::newRow("window without activation") << 0 << false << 0 << minimizedMaximized;
    QTest::newRow("activate on message") << 1 << false << 1 << maximized;
    QTest::newRow("asked twice: two activations") << 2 << false << 2 << maximized;
    // Switching off has to undo both requests. If only one were dropped, each message would still
    // raise the window once.
    QTest::newRow("asked twice, then off") << 2 << true << 0 << minimizedMaximized;
}

void tst_QtSingleApplication::activation()
{
    QFETCH(int, activations);
    QFETCH(bool, thenOff);
    QFETCH(int, raisesPerMessage);
    QFETCH(QByteArray, stateAfter);
    const QByteArray minimizedMaximized = QByteArray::number(int(Qt::WindowMinimized | Qt::WindowMaximized));
    const QString appId = newId(QStringLiteral("activation"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    const QByteArray window = running.ask("window " + QByteArray::number(activations) + (thenOff ? " 1" : " 0"));
    QCOMPARE(stateIn(window), minimizedMaximized);
    // Showing the window may already count as a raise, so the tests below compare with this
    // starting value and not with zero.
    int raises = raisesIn(window);

    // In the row with two activations and a start of r, the first message line shows r and its
    // "after" line r + 2, the second r + 2 and r + 4. The second round expects the minimized state
    // before the activation again, so the helper has to minimize the window anew between the
    // messages.
    for (int i = 0; i < 2; ++i) {
        const QString text = QStringLiteral("activate %1").arg(i);
        QVERIFY(sendFromSecondary(appId, text));
        // The application's receivers run before the activation.
        const QByteArray received = running.waitForLine("message");
        QVERIFY2(received.startsWith(QByteArray(messageLine(text) + " state")), received.constData());
        QCOMPARE(stateIn(received), minimizedMaximized);
        QCOMPARE(raisesIn(received), raises);
        const QByteArray after = running.waitForLine("after");
        QCOMPARE(stateIn(after), stateAfter);
        QCOMPARE(raisesIn(after), raises + raisesPerMessage);
        raises = raisesIn(after);
    }
    QVERIFY(running.finish());
}

void tst_QtSingleApplication::activateWindowWithoutWindowDoesNothing()
{
    const QString appId = newId(QStringLiteral("nowindow"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    // Asking for an activation with no window set must be harmless; the message afterwards shows
    // that the process is still alive and receiving.
    QCOMPARE(running.ask("activate"), QByteArray("activate nowindow"));
    QVERIFY(sendFromSecondary(appId, QStringLiteral("fine")));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("fine")));
    QVERIFY(running.finish());
}

void tst_QtSingleApplication::destroyedActivationWindowIsNeverTouched()
{
    const QString appId = newId(QStringLiteral("destroyed"));
    HelperProcess running;
    QVERIFY(startRunning(running, appId));
    QVERIFY(!running.ask("window 1 0").isEmpty());
    // The activation on message stays requested while its window goes away, so the next message
    // runs into exactly that case.
    QCOMPARE(running.ask("destroywindow"), QByteArray("destroywindow 1"));
    QVERIFY(sendFromSecondary(appId, QStringLiteral("no window left")));
    QCOMPARE(running.waitForLine("message"), messageLine(QStringLiteral("no window left")));
    QCOMPARE(running.ask("activate"), QByteArray("activate nowindow"));
    // Use of a destroyed window may show only as a crash, perhaps a late one, so a clean end is
    // part of the check and the helper's standard error is shown if it fails.
    QVERIFY2(running.finish(), running.standardError().constData());
}

QT_RAVLIN_TEST_MAIN(tst_QtSingleApplication)
#include "tst_qtsingleapplication.moc"
