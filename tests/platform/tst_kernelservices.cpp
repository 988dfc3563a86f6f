// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The kernel services as Windows defines them. The tests use nothing but the
// Windows names of the services and expect Windows' answers, so the same
// program runs against the system's own services; other processes are
// copies of this program in child mode (childcommands.h).

#include "kernelservices.h"

#include "childcommands.h"
#include "childprocess.h"
#include "testrun.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::wstring wide(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8).toStdWString();
}

// A name no other test run uses, with the characters the callers put in
// names: blanks, colons, slashes, upper and lower case.
QByteArray uniqueName(const QByteArray &what)
{
    // The process id keeps programs running at the same time apart, the counter keeps calls within
    // one program apart. "Owner" in process 4711 gives "QtLockedFile mutex c:/Tests/Owner
    // 4711:1/../x" on the first call. There is no backslash, so the name carries no namespace
    // prefix.
    static int counter = 0;
    return "QtLockedFile mutex c:/Tests/" + what + ' ' + QByteArray::number(uint(GetCurrentProcessId())) + ':'
        + QByteArray::number(++counter) + "/../x";
}

// A reply of the child: a number, or a handle index and an error.
QByteArray reply(DWORD value)
{
    return QByteArray::number(uint(value));
}

QByteArray reply(int index, DWORD error)
{
    // Must match the child's output character for character: reply(-1, ERROR_FILE_NOT_FOUND) is
    // "-1 2". Tests also use it for "release", where the first number is the result and not an
    // index.
    return QByteArray::number(index) + ' ' + QByteArray::number(uint(error));
}

// The handle is valid for a new mutex and for an existing one alike. Callers that need to know
// which they got must read GetLastError() before any other service call.
HANDLE create(const QByteArray &name, BOOL owner = FALSE)
{
    return CreateMutexW(nullptr, owner, wide(name).c_str());
}

HANDLE open(const QByteArray &name)
{
    return OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, wide(name).c_str());
}

// Runs a job on a thread of its own and waits until the thread has ended.
template <typename Job> void onOtherThread(Job job)
{
    // Because of the join, a mutex the job still owns is already abandoned when this returns, and
    // results the job wrote through references can be read without further locking.
    std::thread(job).join();
}

} // namespace

// Each slot is one test, and a slot ending in _data supplies the rows for the test of the same
// name. A mutex lets its owner thread in again, so a wait on the owner thread proves nothing about
// exclusion. That is why the tests probe from a second thread or from a child process.
class tst_KernelServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreSharedAcrossProcesses_data();
    void namesAreSharedAcrossProcesses();
    void namesDifferingInCaseAreDistinct();
    void namespacePrefixes_data();
    void namespacePrefixes();
    void malformedNamesFail_data();
    void malformedNamesFail();
    void otherUsersAreIsolated();

    void nameExistsWhileAnyHandleIsOpen();
    void killedProcessClosesItsHandles();
    void lastHandleClosedByOwnerThreadEndsTheMutex();
    void lastHandleClosedInOwningProcessEndsTheMutex_data();
    void lastHandleClosedInOwningProcessEndsTheMutex();
    void ownerClosingItsHandleKeepsOwnershipWhileOthersHold();

    void ownerMayWaitAgainAndReleasesAsOften();
    void onlyTheOwnerMayRelease();
    void threadEndingWhileOwningAbandons();
    void lastErrorIsPerThread();

    void deadOwnerLeavesAbandonedMutex_data();
    void deadOwnerLeavesAbandonedMutex();
    void waitAllReportsAbandonedWithoutIndex();
    void waitAnyReportsIndexOfAbandoned();

    void singleWaitsWithAllTimeLimits();
    void waitAllTakesAllOrNone();
    void waitAllOverSixtyFourHandles();
};

// ---------------------------------------------------------------------------
// Names

void tst_KernelServices::namesAreSharedAcrossProcesses_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << uniqueName("Shared Name");
    QTest::newRow("traversal") << uniqueName("../../etc/passwd");
    // Over 3000 characters, more than the 255 bytes that common file systems allow for one file
    // name.
    QTest::newRow("long") << uniqueName(QByteArray(3000, 'a'));
    // The emoji lies outside the 16-bit range: it takes two wchar_t units on Windows and one where
    // wchar_t has 32 bits. Both processes must still arrive at the same name.
    QTest::newRow("non-ASCII") << uniqueName("Ünïcödé 日本 ß😀");
}

void tst_KernelServices::namesAreSharedAcrossProcesses()
{
    QFETCH(QByteArray, name);
    ChildProcess child;
    QVERIFY(child.start());
    // Created owned, so the child's first wait below has to time out although its open succeeds.
    HANDLE mine = create(name, TRUE);
    QVERIFY(mine != nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    QCOMPARE(child.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(child.call("wait 0 0"), reply(WAIT_TIMEOUT));
    // The child now has two handles to one mutex, numbers 0 and 1, both of which it must close.
    QCOMPARE(child.call("create 0 " + name), reply(1, ERROR_ALREADY_EXISTS));
    QVERIFY(ReleaseMutex(mine));
    QCOMPARE(child.call("wait 1 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    // Taken through handle 1 and released through handle 0: ownership belongs to the thread and
    // the mutex, not to the handle used.
    QCOMPARE(child.call("release 0"), QByteArray("1 0"));
    QCOMPARE(child.call("close 0"), QByteArray("1"));
    QCOMPARE(child.call("close 1"), QByteArray("1"));
    QVERIFY(CloseHandle(mine));
}

void tst_KernelServices::namesDifferingInCaseAreDistinct()
{
    const QByteArray name = uniqueName("CaseName");
    // This lowers the fixed part of the name as well, so the two names differ in several letters
    // but in nothing except case.
    const QByteArray lower = name.toLower();
    // Owned here for the whole test. If the lower-case name led to the same mutex, the child's
    // wait would time out.
    HANDLE upperHandle = create(name, TRUE);
    QVERIFY(upperHandle != nullptr);
    ChildProcess child;
    QVERIFY(child.start());
    QCOMPARE(child.call("open " + lower), reply(-1, ERROR_FILE_NOT_FOUND));
    QCOMPARE(child.call("create 0 " + lower), reply(0, ERROR_SUCCESS));
    QCOMPARE(child.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(upperHandle));
    QVERIFY(CloseHandle(upperHandle));
}

// "Local\" is the namespace of bare names; "Global\" is another one.
void tst_KernelServices::namespacePrefixes_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("same");
    const QByteArray name = uniqueName("Prefixed");
    QTest::newRow("bare, then Local") << name << "Local\\" + name << true;
    QTest::newRow("Local, then bare") << "Local\\" + name << name << true;
    QTest::newRow("bare, then Global") << name << "Global\\" + name << false;
    QTest::newRow("Global, then Local") << "Global\\" + name << "Local\\" + name << false;
}

void tst_KernelServices::namespacePrefixes()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, same);
    ChildProcess child;
    QVERIFY(child.start());
    // The child owns the first mutex, so the second name is tested twice over. The same mutex
    // shows as existing and busy, another one as new and free.
    QCOMPARE(child.call("create 1 " + first), reply(0, ERROR_SUCCESS));
    HANDLE created = create(second);
    QVERIFY(created != nullptr);
    QCOMPARE(GetLastError(), DWORD(same ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS));
    QCOMPARE(WaitForSingleObject(created, 0), DWORD(same ? WAIT_TIMEOUT : WAIT_OBJECT_0));
    // The handle in created keeps the second name alive, so this open succeeds in every row.
    HANDLE opened = open(second);
    QVERIFY(opened != nullptr);
    // For the same mutex the wait timed out, so this thread owns nothing that it could release.
    if (!same)
        QVERIFY(ReleaseMutex(created));
    QVERIFY(CloseHandle(created));
    QVERIFY(CloseHandle(opened));
}

void tst_KernelServices::malformedNamesFail_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<DWORD>("createError"); // 0: creates an unnamed mutex
    QTest::addColumn<DWORD>("openError");
    const QByteArray name = uniqueName("Malformed");
    // Create takes an empty name as no name and succeeds; open has nothing to look up and fails.
    QTest::newRow("empty") << QByteArray() << DWORD(ERROR_SUCCESS) << DWORD(ERROR_INVALID_HANDLE);
    // A backslash is accepted only as the end of a known prefix. Anywhere else the part before it
    // counts as a path that does not exist.
    QTest::newRow("backslash inside") << name + "\\part" << DWORD(ERROR_PATH_NOT_FOUND) << DWORD(ERROR_PATH_NOT_FOUND);
    QTest::newRow("backslash at the end") << name + '\\' << DWORD(ERROR_PATH_NOT_FOUND) << DWORD(ERROR_PATH_NOT_FOUND);
    QTest::newRow("unknown namespace") << "Nowhere\\" + name << DWORD(ERROR_PATH_NOT_FOUND)
                                       << DWORD(ERROR_PATH_NOT_FOUND);
    QTest::newRow("backslash after Global")
        << "Global\\" + name + "\\part" << DWORD(ERROR_PATH_NOT_FOUND) << DWORD(ERROR_PATH_NOT_FOUND);
}

void tst_KernelServices::malformedNamesFail()
{
    QFETCH(QByteArray, name);
    QFETCH(DWORD, createError);
    QFETCH(DWORD, openError);
    HANDLE created = create(name);
    QCOMPARE(GetLastError(), createError);
    // A handle must come back exactly when the expected error is ERROR_SUCCESS, so a failed create
    // may not leave one behind.
    QCOMPARE(created != nullptr, createError == ERROR_SUCCESS);
    QVERIFY(open(name) == nullptr);
    QCOMPARE(GetLastError(), openError);
    if (created) {
        // Unnamed: a second one is another mutex.
        HANDLE second = create(name);
        QCOMPARE(WaitForSingleObject(created, 0), DWORD(WAIT_OBJECT_0));
        DWORD onSecond = WAIT_FAILED;
        // On this thread the wait would succeed even if both handles led to one mutex, because the
        // owner may enter again. Only a wait from another thread shows that they are separate.
        onOtherThread([&] { onSecond = WaitForSingleObject(second, 0); });
        QCOMPARE(onSecond, DWORD(WAIT_OBJECT_0));
        QVERIFY(ReleaseMutex(created));
        QVERIFY(CloseHandle(created));
        QVERIFY(CloseHandle(second));
    }
    // A null name is a different error from an empty one: ERROR_INVALID_PARAMETER here,
    // ERROR_INVALID_HANDLE in the "empty" row.
    QVERIFY(OpenMutexW(SYNCHRONIZE, FALSE, nullptr) == nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Another user neither sees nor blocks the names of this one. Needs root to
// start a process as another user.
void tst_KernelServices::otherUsersAreIsolated()
{
    ChildProcess other;
    // Clearing the groups matters because the child would otherwise keep the supplementary groups
    // of the user that starts it.
    const QStringList asNobody = { QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
        QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups") };
    // The other user has neither a runtime directory nor a home: its store
    // is one that it makes in an open scratch directory.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // User nobody must be able to create the store directory inside, and QTemporaryDir makes a
    // directory that only its owner can enter.
    QVERIFY(QFile::setPermissions(scratch.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // childMain() reads this variable before its first command. The path does not exist yet; only
    // its parent directory does.
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), scratch.filePath(QStringLiteral("other")));
    // A missing setpriv and a refused change of user both end up here, since in neither case does
    // the child report ready.
    if (!other.start(asNobody, environment))
        QSKIP("cannot start a process as user nobody (needs root and setpriv)");
    const QByteArray name = uniqueName("Isolated");
    HANDLE mine = create(name, TRUE);
    QVERIFY(mine != nullptr);

    QCOMPARE(other.call("open " + name), reply(-1, ERROR_FILE_NOT_FOUND));
    // The name is owned in this process, yet the other user gets a new mutex without
    // ERROR_ALREADY_EXISTS and can take it at once.
    QCOMPARE(other.call("create 0 " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(other.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(other.call("close 0"), QByteArray("1"));
    // The other user's create and close did not touch ours.
    ChildProcess sameUser;
    // The counterpart to the checks above: a process of the same user does find the name, and
    // finds it still owned by this thread.
    QVERIFY(sameUser.start());
    QCOMPARE(sameUser.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(sameUser.call("wait 0 0"), reply(WAIT_TIMEOUT));

    DWORD mySession = 0;
    QVERIFY(ProcessIdToSessionId(GetCurrentProcessId(), &mySession));
    const QByteArray otherSession = other.call("session");
    QVERIFY(otherSession.startsWith("1 "));
    // Session numbers follow the user: the other user's differs from this process's, while the
    // child of the same user reports the same one.
    QVERIFY(otherSession != "1 " + QByteArray::number(uint(mySession)));
    QCOMPARE(sameUser.call("session"), "1 " + QByteArray::number(uint(mySession)));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

// ---------------------------------------------------------------------------
// Existence

void tst_KernelServices::nameExistsWhileAnyHandleIsOpen()
{
    const QByteArray name = uniqueName("Existence");
    QVERIFY(open(name) == nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    ChildProcess child;
    QVERIFY(child.start());
    QCOMPARE(child.call("create 0 " + name), reply(0, ERROR_SUCCESS));
    // From here two processes hold the mutex, so the child's close does not end the name. It ends
    // only when this handle is closed too.
    HANDLE mine = open(name);
    QVERIFY(mine != nullptr);
    QCOMPARE(child.call("close 0"), QByteArray("1"));
    QCOMPARE(child.call("open " + name), reply(1, ERROR_SUCCESS)); // still exists: this process holds it
    QCOMPARE(child.call("close 1"), QByteArray("1"));
    QVERIFY(CloseHandle(mine));
    QCOMPARE(child.call("open " + name), reply(-1, ERROR_FILE_NOT_FOUND));

    // A second create in one process gives the same mutex.
    HANDLE first = create(name);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    HANDLE second = create(name);
    QCOMPARE(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // Two handles to one mutex have different values and are closed separately.
    QVERIFY(first && second && first != second);
    QCOMPARE(WaitForSingleObject(first, 0), DWORD(WAIT_OBJECT_0));
    DWORD onOther = WAIT_FAILED;
    // Asked from another thread, because this one owns the mutex through first and would be let in
    // through second.
    onOtherThread([&] { onOther = WaitForSingleObject(second, 0); });
    QCOMPARE(onOther, DWORD(WAIT_TIMEOUT));
    QVERIFY(ReleaseMutex(second)); // same mutex, same owner thread
    QVERIFY(CloseHandle(first));
    QVERIFY(CloseHandle(second));
}

void tst_KernelServices::killedProcessClosesItsHandles()
{
    const QByteArray name = uniqueName("Killed holder");
    ChildProcess child;
    QVERIFY(child.start());
    QCOMPARE(child.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    // Shows that the name existed while the child lived. Closing the handle again leaves the child
    // as the only holder before it is killed.
    HANDLE seen = open(name);
    QVERIFY(seen != nullptr);
    QVERIFY(CloseHandle(seen));
    child.kill();
    // The only holder is gone, so the name no longer exists, and a new mutex
    // of that name starts fresh: not owned, not abandoned.
    QVERIFY(open(name) == nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    HANDLE fresh = create(name);
    QVERIFY(fresh != nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    // The child died as owner, but no handle outlived it, so nothing remains to be abandoned. With
    // another handle open the result would be WAIT_ABANDONED.
    QCOMPARE(WaitForSingleObject(fresh, 0), DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(fresh));
    QVERIFY(CloseHandle(fresh));
}

// Ownership does not keep a mutex: closing its last handle ends it, even
// while a thread that lives on owns it.
void tst_KernelServices::lastHandleClosedByOwnerThreadEndsTheMutex()
{
    const QByteArray name = uniqueName("Closed by owner thread");
    // The thread sets 1 once it has closed its handle, and the main thread sets 2 once it has
    // looked. The owner must be alive in between, or the test would only show what the end of a
    // thread does.
    std::atomic<int> step { 0 };
    DWORD ownerWait = WAIT_FAILED;
    std::thread owner([&] {
        HANDLE handle = create(name);
        ownerWait = WaitForSingleObject(handle, 0);
        CloseHandle(handle);
        step = 1;
        while (step != 2)
            Sleep(1);
    });
    while (step != 1)
        Sleep(1);
    // The results are collected first and checked after the join. A failing QVERIFY returns from
    // the function, and destroying a std::thread that is still joinable terminates the program.
    const bool opened = open(name) != nullptr;
    // Has to be read before the create below, which sets the last error itself.
    const DWORD openError = GetLastError();
    HANDLE again = create(name);
    const DWORD createError = GetLastError();
    const DWORD waitResult = WaitForSingleObject(again, 0);
    step = 2;
    owner.join();
    QCOMPARE(ownerWait, DWORD(WAIT_OBJECT_0));
    QVERIFY(!opened);
    QCOMPARE(openError, DWORD(ERROR_FILE_NOT_FOUND));
    QCOMPARE(createError, DWORD(ERROR_SUCCESS));
    QCOMPARE(waitResult, DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(again));
    QVERIFY(CloseHandle(again));
}

void tst_KernelServices::lastHandleClosedInOwningProcessEndsTheMutex_data()
{
    QTest::addColumn<bool>("createdOwned");
    // A thread can come to own a mutex by a wait or by the owner flag of create. Closing the last
    // handle must end the mutex in both cases.
    QTest::newRow("owned by a wait") << false;
    QTest::newRow("created owned") << true;
}

void tst_KernelServices::lastHandleClosedInOwningProcessEndsTheMutex()
{
    QFETCH(bool, createdOwned);
    const QByteArray name = uniqueName("Closed by owner process");
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("create " + QByteArray(createdOwned ? "1 " : "0 ") + name), reply(0, ERROR_SUCCESS));
    if (!createdOwned)
        QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    // Only the handle goes; the child process and its owning thread live on while the name is
    // looked up.
    QCOMPARE(owner.call("close 0"), QByteArray("1"));
    QVERIFY(open(name) == nullptr);
    QCOMPARE(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    HANDLE again = create(name);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    QCOMPARE(WaitForSingleObject(again, 0), DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(again));
    QVERIFY(CloseHandle(again));
}

// While another handle keeps the mutex, an owner that closed its own handle
// still owns it, and abandons it when it ends.
void tst_KernelServices::ownerClosingItsHandleKeepsOwnershipWhileOthersHold()
{
    const QByteArray name = uniqueName("Closed while held elsewhere");
    // This handle keeps the mutex in existence after the child has closed its own.
    HANDLE mine = create(name);
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(owner.call("close 0"), QByteArray("1"));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    // The owner's process may join the name again and is still the owner.
    QCOMPARE(owner.call("open " + name), reply(1, ERROR_SUCCESS));
    // This is the child's second successful wait on the mutex. The single release that follows
    // takes the count from 2 to 1, so the child still owns it when it is killed.
    QCOMPARE(owner.call("wait 1 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(owner.call("release 1"), QByteArray("1 0"));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    QCOMPARE(owner.call("close 1"), QByteArray("1"));
    owner.kill();
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_ABANDONED));
    // The abandoned wait made this thread the owner. The thread below could not take the mutex
    // without this release.
    QVERIFY(ReleaseMutex(mine));

    // The same inside one process: the owner thread closed its handle.
    HANDLE its = create(name);
    DWORD during = WAIT_FAILED;
    // The thread waits once through its and once through mine, then releases once. A count of 1 is
    // left when it ends, so the mutex is abandoned again.
    std::thread([&] {
        WaitForSingleObject(its, 0);
        CloseHandle(its);
        during = WaitForSingleObject(mine, 0); // still the owner: recursive
        ReleaseMutex(mine);
    }).join();
    QCOMPARE(during, DWORD(WAIT_OBJECT_0));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_ABANDONED));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

// ---------------------------------------------------------------------------
// Ownership

void tst_KernelServices::ownerMayWaitAgainAndReleasesAsOften()
{
    const QByteArray name = uniqueName("Recursive");
    HANDLE mine = create(name);
    ChildProcess child;
    QVERIFY(child.start());
    QCOMPARE(child.call("open " + name), reply(0, ERROR_SUCCESS));
    // Three waits need three releases. After two the count is 1 and the child still times out; the
    // third frees the mutex and a fourth is refused.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(ReleaseMutex(mine));
    QCOMPARE(child.call("wait 0 0"), reply(WAIT_TIMEOUT));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(!ReleaseMutex(mine));
    QCOMPARE(GetLastError(), DWORD(ERROR_NOT_OWNER));
    QCOMPARE(child.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(child.call("release 0"), QByteArray("1 0"));
    QVERIFY(CloseHandle(mine));
}

void tst_KernelServices::onlyTheOwnerMayRelease()
{
    const QByteArray name = uniqueName("Owner");
    HANDLE mine = create(name, TRUE);
    // These start at values other than the expected ones, so a job that did not run cannot pass.
    BOOL releasedByOther = TRUE;
    DWORD errorOfOther = ERROR_SUCCESS;
    DWORD waitOfOther = WAIT_FAILED;
    // The error is read inside the job because each thread has a last error of its own. The main
    // thread would not see this one.
    onOtherThread([&] {
        releasedByOther = ReleaseMutex(mine);
        errorOfOther = GetLastError();
        waitOfOther = WaitForSingleObject(mine, 0);
    });
    QVERIFY(!releasedByOther);
    QCOMPARE(errorOfOther, DWORD(ERROR_NOT_OWNER));
    QCOMPARE(waitOfOther, DWORD(WAIT_TIMEOUT));
    ChildProcess child;
    QVERIFY(child.start());
    QCOMPARE(child.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(child.call("release 0"), reply(0, ERROR_NOT_OWNER));
    QCOMPARE(child.call("wait 0 0"), reply(WAIT_TIMEOUT));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

void tst_KernelServices::threadEndingWhileOwningAbandons()
{
    // Unnamed: owned by its creator, private to the process.
    HANDLE unnamed = CreateMutexW(nullptr, TRUE, nullptr);
    QVERIFY(unnamed != nullptr);
    DWORD onOther = WAIT_FAILED;
    // The main thread is the owner through the TRUE flag alone, without any wait, and that already
    // keeps another thread out.
    onOtherThread([&] { onOther = WaitForSingleObject(unnamed, 0); });
    QCOMPARE(onOther, DWORD(WAIT_TIMEOUT));
    QVERIFY(ReleaseMutex(unnamed));
    // This time the thread gets the mutex and ends without a release.
    onOtherThread([&] { onOther = WaitForSingleObject(unnamed, 0); });
    QCOMPARE(onOther, DWORD(WAIT_OBJECT_0));
    // WAIT_ABANDONED also grants ownership, which is why the release that follows succeeds.
    QCOMPARE(WaitForSingleObject(unnamed, 0), DWORD(WAIT_ABANDONED));
    QVERIFY(ReleaseMutex(unnamed));
    QVERIFY(CloseHandle(unnamed));

    const QByteArray name = uniqueName("Thread exit");
    HANDLE mine = create(name);
    onOtherThread([&] { onOther = WaitForSingleObject(mine, 0); });
    QCOMPARE(onOther, DWORD(WAIT_OBJECT_0));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_ABANDONED));
    QVERIFY(ReleaseMutex(mine));
    // Abandonment is reported to one wait only. After a normal release the next wait gets the
    // plain result.
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

void tst_KernelServices::lastErrorIsPerThread()
{
    // Both threads set theirs, then both read them back, in lock step on an
    // atomic: starting or joining a thread may itself change the last error.
    std::atomic<int> step { 0 };
    // Spins without Sleep, since a call into the services could change the very value under test.
    // Comparing with "less than" lets a thread pass if the step has already moved further.
    const auto await = [&step](int value) {
        while (step.load() < value) { }
    };
    DWORD onOther = ERROR_SUCCESS;
    // The order is: this thread sets its error (1), the main thread sets another (2), this thread
    // reads (3), the main thread reads. Both values are thus in place before either is read.
    std::thread other([&] {
        SetLastError(ERROR_ALREADY_EXISTS);
        step = 1;
        await(2);
        onOther = GetLastError();
        step = 3;
    });
    await(1);
    SetLastError(ERROR_NOT_OWNER);
    step = 2;
    await(3);
    const DWORD mine = GetLastError();
    other.join();
    QCOMPARE(onOther, DWORD(ERROR_ALREADY_EXISTS));
    QCOMPARE(mine, DWORD(ERROR_NOT_OWNER));
    // A call that succeeds says so.
    HANDLE handle = create(uniqueName("Last error"));
    // This thread's last error was ERROR_NOT_OWNER before the call, so the create itself must have
    // reset it.
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
    SetLastError(ERROR_NOT_OWNER);
    QVERIFY(CloseHandle(handle));
    SetLastError(ERROR_SUCCESS);
    QCOMPARE(GetLastError(), DWORD(ERROR_SUCCESS));
}

// ---------------------------------------------------------------------------
// Abandonment

void tst_KernelServices::deadOwnerLeavesAbandonedMutex_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("killed") << true;
    QTest::newRow("exited") << false;
}

void tst_KernelServices::deadOwnerLeavesAbandonedMutex()
{
    QFETCH(bool, killed);
    const QByteArray name = uniqueName(killed ? "Abandoned by kill" : "Abandoned by exit");
    HANDLE mine = create(name);
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    // Neither way releases the mutex first: the child's "exit" command ends the process at once
    // with the mutex still owned.
    if (killed)
        owner.kill();
    else
        QVERIFY(owner.exit());
    // The child is gone by now, so a wait without limit has to return. This handle kept the mutex
    // alive, which is what makes it abandoned and not ended.
    QCOMPARE(WaitForSingleObject(mine, INFINITE), DWORD(WAIT_ABANDONED));
    // Taken over: owned by this thread now, and no longer abandoned.
    ChildProcess next;
    QVERIFY(next.start());
    QCOMPARE(next.call("open " + name), reply(0, ERROR_SUCCESS));
    // Shows that the abandoned result above made this thread a real owner that keeps others out.
    QCOMPARE(next.call("wait 0 0"), reply(WAIT_TIMEOUT));
    QVERIFY(ReleaseMutex(mine));
    QCOMPARE(next.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(next.call("release 0"), QByteArray("1 0"));
    QVERIFY(CloseHandle(mine));
}

// A wait for all that meets abandoned mutexes returns WAIT_ABANDONED_0
// itself, whichever of them were abandoned.
void tst_KernelServices::waitAllReportsAbandonedWithoutIndex()
{
    std::vector<HANDLE> mine;
    ChildProcess owner;
    QVERIFY(owner.start());
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = uniqueName("Abandoned set");
        mine.push_back(create(name));
        // The child opens the names in order, so its handle numbers equal the indexes in mine.
        QCOMPARE(owner.call("open " + name), reply(i, ERROR_SUCCESS));
    }
    // The child now owns numbers 2 and 3, while 0 and 1 stay free. The set therefore mixes
    // abandoned mutexes with ones nobody has owned.
    QCOMPARE(owner.call("waitall 0 2 3"), reply(WAIT_OBJECT_0));
    owner.kill();
    // The result names neither 2 nor 3. Compare wait-any, which adds the index of the mutex it
    // took.
    QCOMPARE(WaitForMultipleObjects(4, mine.data(), TRUE, 10000), DWORD(WAIT_ABANDONED_0));
    // All of them are owned now, and no longer abandoned.
    for (HANDLE handle : mine)
        QVERIFY(ReleaseMutex(handle));
    QCOMPARE(WaitForMultipleObjects(4, mine.data(), TRUE, 0), DWORD(WAIT_OBJECT_0));
    for (HANDLE handle : mine) {
        QVERIFY(ReleaseMutex(handle));
        QVERIFY(CloseHandle(handle));
    }
}

// A wait for any one returns the index of the abandoned mutex it took.
void tst_KernelServices::waitAnyReportsIndexOfAbandoned()
{
    HANDLE pair[2] = { create(uniqueName("Any held")), create(uniqueName("Any abandoned")) };
    DWORD first = WAIT_FAILED;
    std::atomic<int> step { 0 };
    // This thread must stay alive as owner of pair[0] until the wait is over. Had it ended,
    // pair[0] would be abandoned too, and the wait would have taken index 0.
    std::thread holder([&] {
        first = WaitForSingleObject(pair[0], 0);
        step = 1;
        while (step != 2)
            Sleep(1);
        ReleaseMutex(pair[0]);
    });
    while (step != 1)
        Sleep(1);
    // The thread takes pair[1] and ends as its owner, which abandons it.
    onOtherThread([&] { WaitForSingleObject(pair[1], 0); });
    // pair[0] is busy, so only index 1 can be taken, and the result is WAIT_ABANDONED_0 + 1.
    const DWORD any = WaitForMultipleObjects(2, pair, FALSE, 0);
    step = 2;
    holder.join();
    QCOMPARE(first, DWORD(WAIT_OBJECT_0));
    QCOMPARE(any, DWORD(WAIT_ABANDONED_0 + 1));
    QVERIFY(ReleaseMutex(pair[1]));
    QVERIFY(CloseHandle(pair[0]));
    QVERIFY(CloseHandle(pair[1]));
}

// ---------------------------------------------------------------------------
// Waits

void tst_KernelServices::singleWaitsWithAllTimeLimits()
{
    const QByteArray name = uniqueName("Timed");
    HANDLE mine = create(name);
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));

    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    const auto started = std::chrono::steady_clock::now();
    QCOMPARE(WaitForSingleObject(mine, 150), DWORD(WAIT_TIMEOUT));
    // The bound is one millisecond under the limit of 150, to allow for rounding between the wait
    // and the clock.
    QVERIFY(std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(149));

    // A finite wait that the release comes within, then an infinite one.
    owner.send("releaselater 0 100");
    QCOMPARE(WaitForSingleObject(mine, 20000), DWORD(WAIT_OBJECT_0));
    // The late reply must be fetched here, or the next call() would take it for its own answer.
    QCOMPARE(owner.reply(), QByteArray("1"));
    QVERIFY(ReleaseMutex(mine));
    // The child becomes the owner again for the second round.
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    owner.send("releaselater 0 100");
    QCOMPARE(WaitForSingleObject(mine, INFINITE), DWORD(WAIT_OBJECT_0));
    QCOMPARE(owner.reply(), QByteArray("1"));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

void tst_KernelServices::waitAllTakesAllOrNone()
{
    const QByteArray nameA = uniqueName("All A");
    const QByteArray nameB = uniqueName("All B");
    HANDLE both[2] = { create(nameA), create(nameB) };
    // Two children with separate jobs: one owns B, the other finds out whether A is free by taking
    // it and giving it back.
    ChildProcess holderOfB, prober;
    QVERIFY(holderOfB.start());
    QVERIFY(prober.start());
    QCOMPARE(holderOfB.call("open " + nameB), reply(0, ERROR_SUCCESS));
    QCOMPARE(holderOfB.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QCOMPARE(prober.call("open " + nameA), reply(0, ERROR_SUCCESS));

    // A is free and B is not, so the wait for both fails as a whole.
    QCOMPARE(WaitForMultipleObjects(2, both, TRUE, 0), DWORD(WAIT_TIMEOUT));
    QCOMPARE(prober.call("wait 0 0"), reply(WAIT_OBJECT_0)); // A was not kept
    QCOMPARE(prober.call("release 0"), QByteArray("1 0"));

    std::atomic<DWORD> waitResult { WAIT_FAILED };
    // Works in both directions: true says that the wait has returned, and setting it back to false
    // lets the waiter release and end.
    std::atomic<bool> done { false };
    // The waiter releases both before it ends, and only when told to. Ending as owner would
    // abandon them and change what the prober sees later.
    std::thread waiter([&] {
        waitResult = WaitForMultipleObjects(2, both, TRUE, INFINITE);
        done = true;
        while (done) // keep ownership alive until the main thread has looked
            Sleep(1);
        ReleaseMutex(both[0]);
        ReleaseMutex(both[1]);
    });
    // While the waiter waits for B it must never hold A.
    bool heldA = false;
    // Up to 20 probes about 5 ms apart. Each takes A and gives it back; one that fails means that
    // the waiter holds A without B. The release after a failed probe is merely refused.
    for (int i = 0; i < 20 && !heldA; ++i) {
        heldA = prober.call("wait 0 0") != reply(WAIT_OBJECT_0);
        prober.call("release 0");
        Sleep(5);
    }
    // Read before B is released: true at this point would mean that the wait returned while B was
    // still taken.
    const bool doneEarly = done;
    QCOMPARE(holderOfB.call("release 0"), QByteArray("1 0"));
    while (!done)
        Sleep(1);
    // With B released the waiter owns both, so this probe of A must time out. It has to come
    // before done is cleared.
    const QByteArray probeWhileOwned = prober.call("wait 0 0");
    done = false;
    waiter.join();
    QVERIFY(!heldA);
    QVERIFY(!doneEarly);
    QCOMPARE(waitResult.load(), DWORD(WAIT_OBJECT_0));
    QCOMPARE(probeWhileOwned, reply(WAIT_TIMEOUT));
    // The waiter has ended after releasing A, so the prober gets it with a plain result and not an
    // abandoned one.
    QCOMPARE(prober.call("wait 0 0"), reply(WAIT_OBJECT_0));
    QVERIFY(CloseHandle(both[0]));
    QVERIFY(CloseHandle(both[1]));
}

void tst_KernelServices::waitAllOverSixtyFourHandles()
{
    std::vector<HANDLE> handles;
    QByteArray lastName;
    // Fills the set to exactly the limit of one wait. lastName ends up as the name of the final
    // handle, the one the child will own.
    for (DWORD i = 0; i < MAXIMUM_WAIT_OBJECTS; ++i) {
        lastName = uniqueName("Many");
        handles.push_back(create(lastName));
    }
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("open " + lastName), reply(0, ERROR_SUCCESS));
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    // One busy mutex at the very end of the list is enough to fail the whole wait.
    QCOMPARE(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), TRUE, 0), DWORD(WAIT_TIMEOUT));
    QCOMPARE(owner.call("release 0"), QByteArray("1 0"));
    QCOMPARE(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), TRUE, 0), DWORD(WAIT_OBJECT_0));
    // The child is refused on the last mutex, so the wait took the list up to its end.
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_TIMEOUT));
    // Wait-all took each mutex once, so each needs one release. The child can take the last one
    // only after this.
    for (HANDLE handle : handles)
        QVERIFY(ReleaseMutex(handle));

    // Wait-any gives the lowest index that is free.
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    // All but the last are free and the lowest index wins, so the result is WAIT_OBJECT_0 + 0 and
    // only handles[0] has to be released.
    QCOMPARE(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), FALSE, 0), DWORD(WAIT_OBJECT_0));
    QVERIFY(ReleaseMutex(handles[0]));
    // The same handle twice. With a count of 1 it is an ordinary wait on the busy last mutex; with
    // a count of 2 further down it is a duplicate.
    HANDLE lastOnly[2] = { handles[MAXIMUM_WAIT_OBJECTS - 1], handles[MAXIMUM_WAIT_OBJECTS - 1] };
    QCOMPARE(WaitForMultipleObjects(1, lastOnly, FALSE, 0), DWORD(WAIT_TIMEOUT));

    // Misuse fails cleanly.
#ifdef _WIN32
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    const bool wine = false;
#endif
    // Makes the array one longer than the limit, so the count passed next does not reach past its
    // end. The count alone must cause the refusal.
    handles.push_back(handles[0]);
    QCOMPARE(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, handles.data(), TRUE, 0), DWORD(WAIT_FAILED));
    QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // Without this the closing loop would meet handles[0] twice, and its second close would fail.
    handles.pop_back();
    if (!wine) {
        // Wait-all refuses a list that names one object twice, and does so with an error, not a
        // timeout.
        QCOMPARE(WaitForMultipleObjects(2, lastOnly, TRUE, 0), DWORD(WAIT_FAILED));
        QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // A wait for nothing is a failure, not an immediate success.
    QCOMPARE(WaitForMultipleObjects(0, handles.data(), TRUE, 0), DWORD(WAIT_FAILED));
    for (HANDLE handle : handles)
        QVERIFY(CloseHandle(handle));
    // The vector still has the old values after the loop, so this uses a handle that was valid a
    // moment ago. Waiting on it and closing it again must both fail with ERROR_INVALID_HANDLE.
    QCOMPARE(WaitForSingleObject(handles[0], 0), DWORD(WAIT_FAILED));
    QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    QVERIFY(!CloseHandle(handles[0]));
    QCOMPARE(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    QVERIFY(!ReleaseMutex(nullptr));
    // Placed last because QSKIP leaves the function: by now all the other checks have run.
    if (wine)
        QSKIP("the rest passed; Wine does not refuse a handle given twice to a wait-all");
}

// One executable serves as both test and child. The word "child" is looked for before the
// arguments reach the test runner, so a child never runs the tests itself. childMain() gets no
// extension here, so unfamiliar commands are answered with "unknown".
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "child") == 0)
        return childMain();
    tst_KernelServices test;
    return TestRun::exec(&test, argc, argv);
}

#include "tst_kernelservices.moc"
