// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtlockedfile_p.h"

#include "scriptedprocess.h"
#include "testmain.h"
#include "warningcollector.h"

#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

using QtLP_Private::QtLockedFile;

namespace {

// A copy of the helper holding locks on one file in another process, with
// the file open.
class Helper : public ScriptedProcess
{
public:
    // Starts the helper process for path and has it open the file, so a test can send lock
    // commands straight away. Check started() first.
    explicit Helper(const QString &path)
        : ScriptedProcess(ForwardErrors)
    {
        // The && skips the open command when the process did not start, so m_started is true only
        // after both steps succeeded.
        m_started = start(QStringLiteral(LOCKEDFILE_HELPER), { path }, "ready") && call("open") == "true";
    }
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

// Turns a kind into the word the helper's lock command takes. Anything but SharedLock becomes
// "exclusive", Unlocked included, so pass only the two real kinds.
QByteArray kindWord(QtLockedFile::LockKind kind)
{
    return kind == QtLockedFile::SharedLock ? QByteArrayLiteral("shared") : QByteArrayLiteral("exclusive");
}

// Asks Windows for an existing mutex and never creates one. A named mutex lives as long as some
// process has a handle to it, so this tells whether anybody still keeps it open, not whether it is
// locked.
bool mutexExists(const QString &name)
{
    HANDLE handle = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.toStdWString().c_str());
    if (!handle)
        return false;
    // A handle left open here would itself keep the mutex alive and make later checks for its
    // absence fail.
    CloseHandle(handle);
    return true;
}

} // namespace

// Tests the lock between this process and helper processes. The lock is built on named Windows
// mutexes: one gate per file, which a writer holds, and numbered slots, one for each reader. A
// writer takes the gate and then needs the reader slots to be free. Slots ending in _data supply
// the rows for the test of the same name.
class tst_QtLockedFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers the lock files, so that no two tests or data rows share a path and with it the
    // mutexes named after that path.
    int m_counter = 0;

    // Waits until a writer waits for path: from then on it holds the gate,
    // and a shared attempt fails at once.
    static bool writerWaits(const QString &path)
    {
        // Polls with shared attempts that do not wait. Any refusal counts as the gate being held,
        // so use this only while readers alone hold locks and free slots remain.
        QtLockedFile probe(path);
        if (!probe.open(QIODevice::ReadWrite))
            return false;
        return QTest::qWaitFor([&] {
            if (!probe.lock(QtLockedFile::SharedLock, false))
                return true;
            // A successful probe holds a reader slot, which must be given back before the next
            // round or the probe itself would block the writer.
            probe.unlock();
            return false;
        });
    }
    // Gives a new name on each call, "Lock File 1" first, without creating the file. The capitals
    // matter because the mutex name is in lower case.
    QString freshPath() { return m_dir.filePath(QStringLiteral("Lock File %1").arg(++m_counter)); }
    // Builds the mutex name that the lock is expected to use: the absolute path in lower case
    // behind a fixed prefix. This name alone is the gate; with a slot number appended, such as "0"
    // or "40", it is a reader slot. It must match the naming in QtLockedFile, or the checks for
    // absent mutexes would pass without testing anything.
    QString baseName(const QString &path) const
    {
        return QStringLiteral("QtLockedFile mutex ") + QFileInfo(path).absoluteFilePath().toLower();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Eight rows: four pairs of kinds, each with the first lock held by the helper and then by
    // this process. Only shared against shared is expected to succeed.
    void kindsExcludeAcrossProcesses_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<bool>("heldByHelper");
        QTest::addColumn<bool>("expected");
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
        QVERIFY(file.open(QIODevice::ReadWrite));

        if (heldByHelper) {
            QCOMPARE(helper.call(QByteArrayLiteral("lock ") + kindWord(heldKind)), QByteArrayLiteral("true"));
            WarningCollector log;
            QCOMPARE(file.lock(attemptedKind, false), expected);
            QCOMPARE(file.hasLock(), expected);
            QCOMPARE(log.warnings, QStringList()); // a failed non-waiting attempt is silent
            if (!expected)
                QVERIFY(!file.failedWithError()); // and tells a holder from an error
            // The result is not checked, because in the refused rows there is no lock to release.
            // In the shared row this frees the slot, so that the attempt below takes a new lock.
            file.unlock();
            QCOMPARE(helper.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
            // With the helper's lock gone the same attempt must succeed, which shows that the
            // holder caused the refusal and that the failed attempt left nothing in the way.
            QVERIFY(file.lock(attemptedKind, false));
            QCOMPARE(file.lockKind(), attemptedKind);
        } else {
            QVERIFY(file.lock(heldKind, false));
            const QByteArray answer = helper.call(QByteArrayLiteral("lock ") + kindWord(attemptedKind));
            QCOMPARE(answer, expected ? QByteArray("true") : QByteArray("false"));
            // Drops the shared lock in the one row where the helper got it; in the other rows it
            // holds nothing, so the answer is ignored.
            helper.call(QByteArrayLiteral("unlock"));
            QVERIFY(file.unlock());
            QCOMPARE(helper.call(QByteArrayLiteral("lock ") + kindWord(attemptedKind)), QByteArrayLiteral("true"));
        }
    }

    void sixtyFourReadersThenTooMany()
    {
        const QString path = freshPath();
        Helper first(path), second(path);
        QVERIFY(first.started() && second.started());
        // 40 and 24 readers fill all 64 slots: the first helper has slots 0 to 39, the second 40
        // to 63.
        QCOMPARE(first.call(QByteArrayLiteral("holdshared 40")), QByteArrayLiteral("40"));
        QCOMPARE(second.call(QByteArrayLiteral("holdshared 24")), QByteArrayLiteral("24"));

        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        {
            WarningCollector log;
            // Running out of slots is reported as an error with a warning, unlike a refusal
            // because of a writer, which is silent.
            QVERIFY(!file.lock(QtLockedFile::SharedLock, false));
            QVERIFY(file.failedWithError());
            QCOMPARE(log.warnings, QStringList { QStringLiteral("QtLockedFile::lock(): too many readers") });
            QCOMPARE(file.lockKind(), QtLockedFile::Unlocked);
        }
        {
            WarningCollector log;
            // For a writer the same 64 readers are ordinary holders, so this refusal logs nothing.
            QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
            QCOMPARE(log.warnings, QStringList());
        }
        // Freed slots are used again, the lowest first.
        QCOMPARE(second.call(QByteArrayLiteral("releasethreads")), QByteArrayLiteral("true"));
        // Slots 0 to 39 are still held and 40 to 63 are free again, so this reader must get slot
        // 40. The scan stops there, and since nobody has kept a handle to slot 41, that mutex must
        // not exist.
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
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
        QCOMPARE(holder.call(QByteArrayLiteral("lock ") + kindWord(QtLockedFile::LockKind(heldKind))),
            QByteArrayLiteral("true"));
        // Proves that the holder's lock is in force before the kill, so that the success below is
        // a real takeover.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        // The process ends without unlocking. Windows then marks the mutex it owned as abandoned
        // and gives it to the next waiter with a special result, which the lock has to treat as
        // success, without a warning.
        holder.kill();

        WarningCollector log;
        QVERIFY(file.lock(QtLockedFile::LockKind(nextKind), false));
        QCOMPARE(log.warnings, QStringList());
        Helper next(path);
        QVERIFY(next.started());
        // The lock taken over must work like any other: it keeps a third process out until it is
        // released.
        QCOMPARE(next.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("false"));
        QVERIFY(file.unlock());
        QCOMPARE(next.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }

    void waitingWriterGetsLockWhenReadersRelease()
    {
        const QString path = freshPath();
        Helper reader(path);
        QVERIFY(reader.started());
        QCOMPARE(reader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        // Sent without waiting for the answer, which comes only after the unlock. With call() the
        // reader would be gone before the writer below began to wait.
        reader.send(QByteArrayLiteral("unlockafter 200"));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, true));
        // Collects the outstanding answer, so that the next call() does not read it as its own.
        QCOMPARE(reader.reply(), QByteArrayLiteral("true"));
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        QCOMPARE(reader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("false"));
    }

    void readersCannotEnterWhileWriterWaits()
    {
        const QString path = freshPath();
        Helper reader(path), writer(path), lateReader(path);
        QVERIFY(reader.started() && writer.started() && lateReader.started());
        QCOMPARE(reader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        // The answer comes only once the writer has the lock, so call() would block here while the
        // reader still holds its slot.
        writer.send(QByteArrayLiteral("lock exclusive wait"));

        // Once the writer waits it holds the gate: new readers fail at once.
        QVERIFY(writerWaits(path));
        QCOMPARE(lateReader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("false"));
        // No answer yet means the writer is still waiting, so the late reader was turned away by
        // the gate and not by a completed exclusive lock.
        QVERIFY(!writer.hasReply());

        QCOMPARE(reader.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        QCOMPARE(writer.reply(), QByteArrayLiteral("true"));
        QCOMPARE(writer.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        // The writer's unlock must free the gate too, or no reader could enter again.
        QCOMPARE(lateReader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
    }

    // A writer waiting on several reader slots, one of whose readers dies,
    // still gets the lock once the others release.
    void waitingWriterSurvivesDeadReader()
    {
        const QString path = freshPath();
        Helper living(path), dying(path), writer(path);
        QVERIFY(living.started() && dying.started() && writer.started());
        QCOMPARE(living.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        QCOMPARE(dying.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        writer.send(QByteArrayLiteral("lock exclusive wait"));
        // The kill has to come after the writer has begun to wait; otherwise the dead reader would
        // be met at the start of the attempt and not during the wait.
        QVERIFY(writerWaits(path));
        dying.kill();
        // The writer now has one abandoned slot and one released slot to get past, and must accept
        // both.
        QCOMPARE(living.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        QCOMPARE(writer.reply(), QByteArrayLiteral("true"));
    }

    void sameKindAgainKeepsTheLock()
    {
        const QString path = freshPath();
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // A Windows mutex can be taken repeatedly by its owner thread and then needs as many
        // releases. Asking for the kind already held must therefore change nothing, or the single
        // unlock below would not be enough.
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        QVERIFY(file.lock(QtLockedFile::SharedLock, true));
        QCOMPARE(file.lockKind(), QtLockedFile::SharedLock);
        // One slot, taken once: a single unlock frees it.
        QVERIFY(!mutexExists(baseName(path) + QStringLiteral("1")));
        QVERIFY(file.unlock());
        Helper helper(path);
        QVERIFY(helper.started());
        QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
        QCOMPARE(helper.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));

        // The same rule for the gate. The helper had to unlock first, or this attempt would be
        // refused.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.unlock());
        QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }

    void kindChangeUnlocksFirst()
    {
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // The object's own reader slot would stand in the way of its exclusive lock, so the shared
        // lock is released before the new attempt.
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        QCOMPARE(helper.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("false"));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        QCOMPARE(file.lockKind(), QtLockedFile::SharedLock);
        QCOMPARE(helper.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        // Exclusive is refused while the helper reads, and nothing stays held.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        // A refused change costs the caller the lock it had: the old shared lock is already gone
        // and does not come back.
        QCOMPARE(file.lockKind(), QtLockedFile::Unlocked);
        QCOMPARE(helper.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }

    void lockUnlockedActsAsUnlock()
    {
        const QString path = freshPath();
        Helper helper(path);
        QVERIFY(helper.started());
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Releasing when nothing is held counts as success, as long as the file is open.
        QVERIFY(file.lock(QtLockedFile::Unlocked, false));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.lock(QtLockedFile::Unlocked, true));
        QVERIFY(!file.hasLock());
        QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }

    void closedFileIsRefused()
    {
        const QString path = freshPath();
        QtLockedFile file(path);
        {
            WarningCollector log;
            QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
            QVERIFY(file.failedWithError());
            QVERIFY(!file.unlock());
            QCOMPARE(log.warnings,
                QStringList({ QStringLiteral("QtLockedFile::lock(): file is not opened"),
                    QStringLiteral("QtLockedFile::unlock(): file is not opened") }));
        }
        // Closing does not unlock, and a closed file releases nothing.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        // The lock lives in the mutexes and not in the file handle, so it outlasts close() and
        // still keeps the helper out below.
        file.close();
        {
            WarningCollector log;
            QVERIFY(!file.unlock());
            // Asking for Unlocked is refused on a closed file just as unlock() is, so there are
            // two warnings and the lock stays.
            QVERIFY(!file.lock(QtLockedFile::Unlocked, false));
            QCOMPARE(log.warnings.size(), 2);
        }
        QCOMPARE(file.lockKind(), QtLockedFile::ExclusiveLock);
        Helper helper(path);
        QVERIFY(helper.started());
        QCOMPARE(helper.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("false"));
        // Any open mode will do for the release: the lock was taken under ReadWrite and is given
        // up under ReadOnly.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.unlock());
        QCOMPARE(helper.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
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
        // Writes four bytes, which the size check at the end looks for. The inner scope closes the
        // file, so they are on disk before the attempt.
        if (exists) {
            QFile seed(path);
            QVERIFY(seed.open(QIODevice::WriteOnly));
            seed.write("keep");
        }
        QtLockedFile file(path);
        WarningCollector log;
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(!file.isOpen());
        QCOMPARE(log.warnings, QStringList { QStringLiteral("QtLockedFile::open(): Truncate mode not allowed.") });
        // The refusal must come before the file system is touched: a missing file is not created
        // and an existing one keeps its content.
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
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        QVERIFY(file.unlock());
        // QFile closes the file before renaming it, hence the second open() below.
        QVERIFY(file.rename(newPath));
        QCOMPARE(file.fileName(), newPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
        Helper atOld(oldPath), atNew(newPath);
        QVERIFY(atOld.started() && atNew.started());
        // The object still locks under the name made from the old path. It therefore excludes
        // others there, while a process using the new path can even get an exclusive lock at the
        // same time.
        QCOMPARE(atOld.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("false"));
        QCOMPARE(atNew.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }

    void gateLivesUntilDestruction()
    {
        const QString path = freshPath();
        const QString gate = baseName(path);
        {
            QtLockedFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Opening the file creates no mutex; the first lock attempt does.
            QVERIFY(!mutexExists(gate));
            QVERIFY(file.lock(QtLockedFile::ExclusiveLock, false));
            QVERIFY(file.unlock());
            // Unlocking releases the gate but keeps its handle. Only the destructor closes it, and
            // as no other process uses this path, the mutex then disappears.
            QVERIFY(mutexExists(gate));
        }
        QVERIFY(!mutexExists(gate));
    }

    // The rows with closeFirst matter because unlock() refuses a closed file; the destructor must
    // release the lock all the same.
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
            if (closeFirst)
                file.close();
            // Asked while the object still exists, so that the success after the scope can only
            // come from its destruction.
            QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("false"));
        }
        QCOMPARE(helper.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
        QVERIFY(helper.finish("exit"));
    }

    void sharedScanTakesLowestUsableSlot()
    {
        const QString path = freshPath();
        Helper first(path), second(path);
        QVERIFY(first.started() && second.started());
        QCOMPARE(first.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        QCOMPARE(second.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        QCOMPARE(first.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        // Slot 0 is gone, slot 1 is held: the scan creates slot 0 again.
        QtLockedFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.lock(QtLockedFile::SharedLock, false));
        // The file has slot 0 and the second helper slot 1, so this reader passes both and takes
        // slot 2. Slot 3 is never reached.
        QCOMPARE(first.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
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
        QCOMPARE(reader.call(QByteArrayLiteral("lock shared")), QByteArrayLiteral("true"));
        WarningCollector log;
        // Windows lets a thread take a mutex it already owns, so the sibling's slot does not stop
        // this attempt; the other process's reader does. Backing out must then undo only what this
        // attempt took.
        QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
        QCOMPARE(log.warnings, QStringList());
        // With this reader gone, the sibling's slot is the only lock left, so the refusal of the
        // prober proves that the slot is still held.
        QCOMPARE(reader.call(QByteArrayLiteral("unlock")), QByteArrayLiteral("true"));
        QCOMPARE(prober.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("false"));
        QVERIFY(sibling.unlock());
        QCOMPARE(prober.call(QByteArrayLiteral("lock exclusive")), QByteArrayLiteral("true"));
    }
};

QT_RAVLIN_TEST_MAIN(tst_QtLockedFile)
#include "tst_qtlockedfile.moc"
