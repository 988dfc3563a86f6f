/*
 * Tests the shared and exclusive locks of QtLockedFile, which rest on named Windows mutexes: one
 * gate per path plus numbered reader slots. Windows mutexes belong to threads, so real conflicts
 * are staged with Helper, a child process that takes one command line on stdin and answers with
 * one line on stdout. A typical test takes a fresh path, starts its helpers, opens a QtLockedFile
 * in this process and lets the two sides compete. Results are judged by return values, by helper
 * answers, by the exact log text LogCatcher gathers and by whether a mutex name exists in the
 * system.
 */
#include "qtlockedfile_p.h"

#include "testmain.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

using QtLP_Private::QtLockedFile;

namespace {

// Everything logged while it lives, for checking exact texts and silence.
class LogCatcher
{
public:
    LogCatcher()
    {
        // The list is shared by all catchers, so a second catcher in the same test must start from
        // empty or it would report the lines of the first.
        s_lines.clear();
        m_previous = qInstallMessageHandler(collect);
    }
    // Must run before the next catcher is made, because handlers are restored strictly in reverse
    // order of installation.
    ~LogCatcher() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Messages are stored and not passed on to the previous handler, so they do not reach the test
    // output while a catcher lives.
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines << message; }
    // Static because a Qt message handler is a plain function pointer with no room for an object.
    // Two catchers alive at once would therefore mix their lines.
    static QStringList s_lines;
    QtMessageHandler m_previous;
};

QStringList LogCatcher::s_lines;

// A copy of the helper holding locks on one file in another process. It is
// watched through the event loop only, so that on Windows QProcess learns of
// the end of the process from its own notifier. A blocking wait that sees the
// end first deletes that notifier while its thread-pool callback may still be
// due; under Wine that callback was seen to crash.
class Helper
{
public:
    // A constructor cannot report failure, so the outcome is kept in m_started and tests check
    // started() before they send anything.
    explicit Helper(const QString &path)
    {
        // Only stdout carries replies. Forwarding stderr keeps diagnostics of the helper visible
        // without mixing them into the reply lines.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The path goes in as one list element, so the spaces in names such as "Lock File 1" need
        // no quoting.
        m_process.start(QStringLiteral(LOCKEDFILE_HELPER), { path });
        // The order matters: the unprompted "ready" line has to be read before the first command,
        // or it would be taken for the answer to "open". The chain stops at the first failure.
        m_started = m_process.waitForStarted(10000) && reply() == QLatin1String("ready")
            && call(QStringLiteral("open")) == QLatin1String("true");
    }
    ~Helper()
    {
        // Ends the process through the event loop first. The QProcess destructor would otherwise
        // kill a running child and do a blocking wait of its own.
        if (m_process.state() != QProcess::NotRunning)
            killHard();
    }
    bool started() const { return m_started; }

    // Returns once the command is written, not once it is carried out. That lets a test start a
    // command that blocks in the helper and go on working meanwhile.
    void send(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        // The result is dropped on purpose: if the helper has died or the write stalls, the
        // following reply() comes back empty and fails the comparison there.
        static_cast<void>(QTest::qWaitFor([this] { return m_process.bytesToWrite() == 0 || !running(); }, 10000));
    }
    QString reply()
    {
        // Also ends when the process does, so a crashed helper costs no full timeout.
        static_cast<void>(QTest::qWaitFor([this] { return m_process.canReadLine() || !running(); }, 30000));
        // Checked again because the wait can end without a line. The empty string returned then
        // matches none of the expected answers.
        if (!m_process.canReadLine())
            return QString();
        // Trimming removes the line ending, whether it is "\n" or "\r\n".
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // True when a reply line has arrived, without waiting for long.
    bool hasReply()
    {
        // canReadLine() looks only at data already buffered. The short wait runs the event loop so
        // that QProcess can pick up pending output. The line is not consumed and stays there for
        // reply().
        if (!m_process.canReadLine())
            QTest::qWait(10);
        return m_process.canReadLine();
    }
    // Replies are matched to commands by order alone. After a bare send(), its answer must be
    // fetched with reply() before call() is used again, or call() returns the older answer.
    QString call(const QString &command)
    {
        send(command);
        return reply();
    }
    void killHard()
    {
        m_process.kill(); // SIGKILL: no chance to release anything
        // The system abandons the mutexes of a process only as it ends, so tests that go on to
        // take over its lock need this wait.
        waitForEnd();
    }
    bool exitNormally()
    {
        send(QStringLiteral("exit"));
        // The wait comes first because exit status and exit code mean something only after the
        // process has ended.
        return waitForEnd() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return !running(); }, 10000);
    }

    QProcess m_process;
    bool m_started = false;
};

// Gives the word used in helper commands. Every kind other than SharedLock becomes "exclusive",
// Unlocked included, so pass only the two real lock kinds.
QString kindWord(QtLockedFile::LockKind kind)
{
    return kind == QtLockedFile::SharedLock ? QStringLiteral("shared") : QStringLiteral("exclusive");
}

bool mutexExists(const QString &name)
{
    // OpenMutexW never creates the object, so asking does not change the answer. A named mutex
    // vanishes with its last handle, so success means that some process still has it open.
    HANDLE handle = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.toStdWString().c_str());
    if (!handle)
        return false;
    // A handle left open here would keep the mutex alive and spoil later checks that it is gone.
    CloseHandle(handle);
    return true;
}

} // namespace

// Each private slot is a separate test, and a slot ending in _data fills the rows for the test of
// the same name. The only state they share is the directory and the counter, so the tests do not
// depend on their order.
class TestQtLockedFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_counter = 0;

    // A new name per call keeps the mutexes of one test or row away from those of another. The
    // file itself is not created. The capitals in the name make the lower-casing in baseName()
    // count.
    QString freshPath() { return m_dir.filePath(QStringLiteral("Lock File %1").arg(++m_counter)); }
    QString baseName(const QString &path) const
    {
        // Repeats the naming rule of the class under test and must change along with it. The gate
        // uses this name as it stands, and a reader slot appends its number, so slot 40 ends in
        // "40".
        return QStringLiteral("QtLockedFile mutex ") + QFileInfo(path).absoluteFilePath().toLower();
    }

private Q_SLOTS:
    // Runs before the other slots. If it fails, Qt Test skips the rest, which would have no
    // directory to work in.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void kindsExcludeAcrossProcesses_data()
    {
        // Lock kinds travel as int, so the enum need not be known to the meta-type system. The
        // test casts them back.
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<bool>("heldByHelper");
        QTest::addColumn<bool>("expected");
        // Gives eight rows: four pairs of kinds, each with the holder on either side. Only shared
        // against shared is expected to succeed.
        for (const bool heldByHelper : { true, false }) {
            const char *holder = heldByHelper ? "other process holds" : "this process holds";
            QTest::addRow("%s exclusive, exclusive attempt", holder)
                << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::ExclusiveLock) << heldByHelper << false;
            QTest::addRow("%s exclusive, shared attempt", holder)
                << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::SharedLock) << heldByHelper << false;
            QTest::addRow("%s shared, exclusive attempt", holder)
                << int(QtLockedFile::SharedLock) << int(QtLockedFile::ExclusiveLock) << heldByHelper << false;
            QTest::addRow("%s shared, shared attempt", holder)
                << int(QtLockedFile::SharedLock) << int(QtLockedFile::SharedLock) << heldByHelper << true;
        }
    }

    void kindsExcludeAcrossProcesses()
    {
        QFETCH(int, held);
        QFETCH(int, attempted);
        QFETCH(bool, heldByHelper);
        QFETCH(bool, expected);
        const auto heldKind = QtLockedFile::LockKind(held);
        const auto attemptedKind = QtLockedFile::LockKind(attempted);
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        QtLockedFile file(path);
        // Opening comes before locking, since lock() refuses a file that is not open.
        QVERIFY(file.open(QIODevice::ReadWrite));

        if (heldByHelper) {
            QCOMPARE(helper.call(QStringLiteral("lock ") + kindWord(heldKind)), QStringLiteral("true"));
            LogCatcher log;
            QCOMPARE(file.lock(attemptedKind, false), expected);
            QCOMPARE(file.hasLock(), expected);
            QCOMPARE(log.lines(), QStringList()); // a failed non-waiting attempt is silent
            if (!expected)
                QVERIFY(!file.failedWithError()); // and tells a holder from an error
            // The result is not checked, because in the refused rows this object holds nothing.
            file.unlock();
            QCOMPARE(helper.call(QStringLiteral("unlock")), QStringLiteral("true"));
            // The same attempt now has to succeed, which shows that the refusal came from the
            // holder and that the failed attempt left nothing behind.
            QVERIFY(file.lock(attemptedKind, false));
            QCOMPARE(file.lockKind(), attemptedKind);
        } else {
            QVERIFY(file.lock(heldKind, false));
            const QString answer = helper.call(QStringLiteral("lock ") + kindWord(attemptedKind));
            QCOMPARE(answer, expected ? QStringLiteral("true") : QStringLiteral("false"));
            helper.call(QStringLiteral("unlock"));
            QVERIFY(file.unlock());
            // Both sides have let go, so even a pair refused above must now be granted to the
            // helper.
            QCOMPARE(helper.call(QStringLiteral("lock ") + kindWord(attemptedKind)), QStringLiteral("true"));
        }
    }

    void sixtyFourReadersThenTooMany()
    {
        const QString path = freshPath();
        Helper first(path), second(path);
        QVERIFY(first.started() && second.started());
        // 40 and 24 readers together fill all 64 slots, numbered 0 to 63.
        QCOMPARE(first.call(QStringLiteral("holdshared 40")), QStringLiteral("40"));
        QCOMPARE(second.call(QStringLiteral("holdshared 24")), QStringLiteral("24"));

        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        {
            LogCatcher log;
            // The 65th reader finds no slot. Unlike an ordinary conflict this counts as an error,
            // so it is logged and failedWithError() is set.
            QVERIFY(!file.lock(QtLockedFile::SharedLock, false));
            QVERIFY(file.failedWithError());
            QCOMPARE(log.lines(), QStringList { QStringLiteral("QtLockedFile::lock(): too many readers") });
            QCOMPARE(file.lockKind(), QtLockedFile::Unlocked);
        }
        {
            LogCatcher log;
            // For a writer the same 64 readers are just holders in the way, so the attempt fails
            // silently.
            QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
            QCOMPARE(log.lines(), QStringList());
        }
        // Freed slots are used again, the lowest first.
        QCOMPARE(second.call(QStringLiteral("releasethreads")), QStringLiteral("true"));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // The first helper still holds slots 0 to 39, so the lowest free one is 40. That 41 does
        // not exist shows that the second helper's slots are gone and that the scan stopped at the
        // first free one.
        QVERIFY(mutexExists(baseName(path) + QStringLiteral("40")));
        QVERIFY(!mutexExists(baseName(path) + QStringLiteral("41")));
    }

    void killedHolderIsTakenOver_data()
    {
        QTest::addColumn<int>("heldKind");
        QTest::addColumn<int>("nextKind");
        QTest::addRow("exclusive holder (gate), exclusive next")
            << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::ExclusiveLock);
        QTest::addRow("exclusive holder (gate), shared next")
            << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::SharedLock);
        QTest::addRow("reader slot, exclusive next")
            << int(QtLockedFile::SharedLock) << int(QtLockedFile::ExclusiveLock);
        QTest::addRow("reader slot, shared next") << int(QtLockedFile::SharedLock) << int(QtLockedFile::SharedLock);
    }

    void killedHolderIsTakenOver()
    {
        QFETCH(int, heldKind);
        QFETCH(int, nextKind);
        const QString path = freshPath();
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Keep the mutexes alive in this process, so the kill abandons them
        // instead of removing them.
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        QVERIFY(file.unlock());
        Helper holder(path);
        QVERIFY(holder.started());
        QCOMPARE(
            holder.call(QStringLiteral("lock ") + kindWord(QtLockedFile::LockKind(heldKind))), QStringLiteral("true"));
        // Proves that the helper really holds its lock before it is killed. Without this the
        // takeover below could succeed for the wrong reason.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        holder.killHard();

        LogCatcher log;
        // Windows hands an abandoned mutex to the next waiter with a special result. That has to
        // count as a normal success, without any message.
        QVERIFY(file.lock(QtLockedFile::LockKind(nextKind), false));
        QCOMPARE(log.lines(), QStringList());
        // A third party confirms that the takeover gave real ownership: it is shut out until this
        // process unlocks, and let in afterwards.
        Helper next(path);
        QVERIFY(next.started());
        QCOMPARE(next.call(QStringLiteral("lock exclusive")), QStringLiteral("false"));
        QVERIFY(file.unlock());
        QCOMPARE(next.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }

    void waitingWriterGetsLockWhenReadersRelease()
    {
        const QString path = freshPath();
        Helper reader(path);
        QVERIFY(reader.started());
        QCOMPARE(reader.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        // Uses send() and not call(): the answer comes only after the delayed unlock, and waiting
        // for it would mean that lock() below never meets a held lock.
        reader.send(QStringLiteral("unlockafter 200"));
        // Blocks this thread without running the event loop, so the reader's answer is collected
        // only after it returns.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, true));
        QCOMPARE(reader.reply(), QStringLiteral("true"));
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        QCOMPARE(reader.call(QStringLiteral("lock shared")), QStringLiteral("false"));
    }

    void readersCannotEnterWhileWriterWaits()
    {
        const QString path = freshPath();
        Helper reader(path), writer(path), lateReader(path);
        QVERIFY(reader.started() && writer.started() && lateReader.started());
        QCOMPARE(reader.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        // The answer is left outstanding until the reader releases, so nothing else may be sent to
        // the writer before it is read.
        writer.send(QStringLiteral("lock exclusive wait"));

        // Once the writer waits it holds the gate: new readers fail at once.
        QtLockedFile probe(path);
        QVERIFY(probe.open(QIODevice::ReadWrite));
        // There is no direct sign that the writer has begun to wait, so the probe keeps trying. A
        // shared lock that is granted means the gate is still free, and the first refusal means
        // the writer has it.
        QVERIFY(QTest::qWaitFor([&] {
            if (!probe.lock(QtLockedFile::SharedLock, false))
                return true;
            // Needed on each round: a probe that kept its lock would succeed again at once, as the
            // same kind is simply kept, and its slot would hold up the writer too.
            probe.unlock();
            return false;
        }));
        QCOMPARE(lateReader.call(QStringLiteral("lock shared")), QStringLiteral("false"));
        // No answer yet means the writer has the gate but not the lock, since the first reader
        // still occupies its slot.
        QVERIFY(!writer.hasReply());

        QCOMPARE(reader.call(QStringLiteral("unlock")), QStringLiteral("true"));
        // This is the answer to the waiting command sent earlier. It must be read before the next
        // call() to the writer.
        QCOMPARE(writer.reply(), QStringLiteral("true"));
        QCOMPARE(writer.call(QStringLiteral("unlock")), QStringLiteral("true"));
        QCOMPARE(lateReader.call(QStringLiteral("lock shared")), QStringLiteral("true"));
    }

    // A writer waiting on several reader slots, one of whose readers dies,
    // still gets the lock once the others release.
    void waitingWriterSurvivesDeadReader()
    {
        const QString path = freshPath();
        Helper living(path), dying(path), writer(path);
        QVERIFY(living.started() && dying.started() && writer.started());
        QCOMPARE(living.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        QCOMPARE(dying.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        writer.send(QStringLiteral("lock exclusive wait"));
        QtLockedFile probe(path);
        QVERIFY(probe.open(QIODevice::ReadWrite));
        // Polls until the writer holds the gate, so that the kill below hits a reader the writer
        // is already waiting for.
        QVERIFY(QTest::qWaitFor([&] {
            if (!probe.lock(QtLockedFile::SharedLock, false))
                return true;
            probe.unlock();
            return false;
        }));
        // The living reader still holds its slot here, so the writer meets one abandoned slot and
        // one that is released normally.
        dying.killHard();
        QCOMPARE(living.call(QStringLiteral("unlock")), QStringLiteral("true"));
        QCOMPARE(writer.reply(), QStringLiteral("true"));
    }

    void sameKindAgainKeepsTheLock()
    {
        const QString path = freshPath();
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // The waiting form must return at once as well, and not wait for the lock this object
        // already has.
        QVERIFY(file.lock(QtLockedFile::SharedLock, true));
        QCOMPARE(file.lockKind(), QtLockedFile::SharedLock);
        // One slot, taken once: a single unlock frees it.
        QVERIFY(!mutexExists(baseName(path) + QStringLiteral("1")));
        QVERIFY(file.unlock());
        Helper helper(path);
        QVERIFY(helper.started());
        QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
        QCOMPARE(helper.call(QStringLiteral("unlock")), QStringLiteral("true"));

        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        // A Windows mutex counts repeated acquisition by its owner. If this call took the gate a
        // second time, the single unlock below would leave it held and the helper would be
        // refused.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.unlock());
        QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }

    void kindChangeUnlocksFirst()
    {
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // Succeeds only because the object gives up its own reader slot first, which would
        // otherwise stand in the way of the writer.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        QCOMPARE(helper.call(QStringLiteral("lock shared")), QStringLiteral("false"));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        QCOMPARE(file.lockKind(), QtLockedFile::SharedLock);
        QCOMPARE(helper.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        // Exclusive is refused while the helper reads, and nothing stays held.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        // A change of kind is not atomic: when the new kind is refused, the old lock is gone too.
        // Callers must not assume that they still have their shared lock.
        QCOMPARE(file.lockKind(), QtLockedFile::Unlocked);
        QCOMPARE(helper.call(QStringLiteral("unlock")), QStringLiteral("true"));
        QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }

    void lockUnlockedActsAsUnlock()
    {
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Asking for Unlocked succeeds even when nothing is held.
        QVERIFY(file.lock(QtLockedFile::Unlocked, false));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.lock(QtLockedFile::Unlocked, true));
        QVERIFY(!file.hasLock());
        QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }

    void closedFileIsRefused()
    {
        const QString path = freshPath();
        QtLockedFile file(path);
        {
            LogCatcher log;
            // The file has never been opened here. Both calls must fail with a message of their
            // own, in the order checked below.
            QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
            QVERIFY(file.failedWithError());
            QVERIFY(!file.unlock());
            QCOMPARE(log.lines(),
                QStringList({ QStringLiteral("QtLockedFile::lock(): file is not opened"),
                    QStringLiteral("QtLockedFile::unlock(): file is not opened") }));
        }
        // Closing does not unlock, and a closed file releases nothing.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        file.close();
        {
            LogCatcher log;
            QVERIFY(!file.unlock());
            // Even a request for Unlocked is refused on a closed file, which accounts for the
            // second of the two messages.
            QVERIFY(!file.lock(QtLockedFile::Unlocked, false));
            QCOMPARE(log.lines().size(), 2);
        }
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        Helper helper(path);
        QVERIFY(helper.started());
        // The mutex is still owned although the file is closed, so other processes stay locked
        // out.
        QCOMPARE(helper.call(QStringLiteral("lock shared")), QStringLiteral("false"));
        // Any open mode will do for unlocking here: the lock was taken in ReadWrite mode and is
        // released in ReadOnly mode.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.unlock());
        QCOMPARE(helper.call(QStringLiteral("lock shared")), QStringLiteral("true"));
    }

    void truncationIsRefused_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("mode");
        for (const bool exists : { true, false }) {
            const char *state = exists ? "existing" : "missing";
            QTest::addRow("%s, write only truncate", state)
                << exists << int(QIODevice::WriteOnly | QIODevice::Truncate);
            QTest::addRow("%s, read write truncate", state)
                << exists << int(QIODevice::ReadWrite | QIODevice::Truncate);
        }
    }

    void truncationIsRefused()
    {
        QFETCH(bool, exists);
        QFETCH(int, mode);
        const QString path = freshPath();
        if (exists) {
            QFile seed(path);
            QVERIFY(seed.open(QIODevice::WriteOnly));
            // Four bytes, matching the size checked at the end. The seed file is flushed and
            // closed when its block ends, before the tested open.
            seed.write("keep");
        }
        QtLockedFile file(path);
        LogCatcher log;
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(!file.isOpen());
        QCOMPARE(log.lines(), QStringList { QStringLiteral("QtLockedFile::open(): Truncate mode not allowed.") });
        // The refusal has to come before the file is touched: a missing file is not created and an
        // existing one is not emptied.
        QCOMPARE(QFileInfo::exists(path), exists);
        if (exists)
            QCOMPARE(QFileInfo(path).size(), qint64(4));
    }

    void baseNameIsFixedAtFirstAttempt()
    {
        const QString oldPath = freshPath();
        const QString newPath = freshPath();
        QtLockedFile file(oldPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // This first attempt fixes the mutex name from the old path. The later rename does not
        // alter it.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.unlock());
        QVERIFY(file.rename(newPath));
        QCOMPARE(file.fileName(), newPath);
        // QFile::rename() closes the file, so it has to be opened again before it can be locked.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        Helper atOld(oldPath), atNew(newPath);
        QVERIFY(atOld.started() && atNew.started());
        // The lock taken after the rename still uses the old name, so a helper on the old path is
        // shut out while one on the new path gets an exclusive lock.
        QCOMPARE(atOld.call(QStringLiteral("lock shared")), QStringLiteral("false"));
        QCOMPARE(atNew.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }

    void gateLivesUntilDestruction()
    {
        const QString path = freshPath();
        const QString gate = baseName(path);
        {
            QtLockedFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Opening the file creates no mutex. The gate appears with the first lock attempt and
            // outlives unlock(). No helper runs in this test, as its handle could keep the name
            // alive.
            QVERIFY(!mutexExists(gate));
            QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
            QVERIFY(file.unlock());
            QVERIFY(mutexExists(gate));
        }
        QVERIFY(!mutexExists(gate));
    }

    void destructionReleasesTheLock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("closeFirst");
        QTest::addRow("exclusive") << int(QtLockedFile::ExclusiveLock) << false;
        QTest::addRow("shared") << int(QtLockedFile::SharedLock) << false;
        QTest::addRow("exclusive, file closed") << int(QtLockedFile::ExclusiveLock) << true;
        QTest::addRow("shared, file closed") << int(QtLockedFile::SharedLock) << true;
    }

    void destructionReleasesTheLock()
    {
        QFETCH(int, kind);
        QFETCH(bool, closeFirst);
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        {
            QtLockedFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.lock(QtLockedFile::LockKind(kind), false));
            // With the file closed, unlock() would be refused, so the destructor must release the
            // lock by another way than a plain call to it.
            if (closeFirst)
                file.close();
            QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("false"));
        }
        QCOMPARE(helper.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
        // The helper still holds its exclusive lock here and must nevertheless end by itself with
        // exit code 0.
        QVERIFY(helper.exitNormally());
    }

    void sharedScanTakesLowestUsableSlot()
    {
        const QString path = freshPath();
        Helper first(path), second(path);
        QVERIFY(first.started() && second.started());
        // The first helper gets slot 0 and the second slot 1.
        QCOMPARE(first.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        QCOMPARE(second.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        QCOMPARE(first.call(QStringLiteral("unlock")), QStringLiteral("true"));
        // Slot 0 is gone, slot 1 is held: the scan creates slot 0 again.
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // This object now has slot 0 and the second helper slot 1, so the first helper lands in
        // slot 2. Slot 3 must therefore not exist.
        QCOMPARE(first.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        QVERIFY(mutexExists(baseName(path) + QStringLiteral("2")));
        QVERIFY(!mutexExists(baseName(path) + QStringLiteral("3")));
    }

    // Two objects in one thread share mutex ownership; a failed exclusive
    // attempt of one must not release the other's reader slot.
    void failedExclusiveAttemptKeepsSiblingReader()
    {
        const QString path = freshPath();
        Helper reader(path), prober(path);
        QVERIFY(reader.started() && prober.started());
        QtLockedFile sibling(path), file(path);
        QVERIFY(sibling.open(QIODevice::ReadWrite) && file.open(QIODevice::ReadWrite));
        QVERIFY(sibling.lock(QtLockedFile::SharedLock, false));
        QCOMPARE(reader.call(QStringLiteral("lock shared")), QStringLiteral("true"));
        LogCatcher log;
        // This thread already owns the sibling's slot and can acquire it again, while the slot of
        // the other process stops the attempt. Undoing it must give back just what this attempt
        // took.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        QCOMPARE(log.lines(), QStringList());
        QCOMPARE(reader.call(QStringLiteral("unlock")), QStringLiteral("true"));
        // The other reader has left, so only the sibling's slot can cause this refusal. Had the
        // failed attempt released that slot, the prober would get the lock.
        QCOMPARE(prober.call(QStringLiteral("lock exclusive")), QStringLiteral("false"));
        QVERIFY(sibling.unlock());
        QCOMPARE(prober.call(QStringLiteral("lock exclusive")), QStringLiteral("true"));
    }
};

// The test class is defined in a .cpp file, so the moc output for its Q_OBJECT macro is included
// below, after the full class definition.
QT_RAVLIN_TEST_MAIN(TestQtLockedFile)
#include "tst_qtlockedfile.moc"
