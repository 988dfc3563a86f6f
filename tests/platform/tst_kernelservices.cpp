// Semantic tests of the kernel services. They use nothing but the Windows
// names of the services, so the same program can run against the real ones;
// other processes are copies of this program in child mode (see childMain).
//
// Run with a test name to run one test, without arguments to run them all.

#include "kernelservices.h"

#include "childprocess.h"

#ifndef _WIN32
#include "privatedirectory_unix.h"
#endif

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int failures = 0;

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            ++failures;                                                                                                \
        }                                                                                                              \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                                     \
    do {                                                                                                               \
        const auto actualValue = (actual);                                                                             \
        const auto expectedValue = (expected);                                                                         \
        if (!(actualValue == expectedValue)) {                                                                         \
            std::ostringstream text;                                                                                   \
            text << actualValue << " != " << expectedValue;                                                            \
            std::fprintf(                                                                                              \
                stderr, "%s:%d: %s == %s failed: %s\n", __FILE__, __LINE__, #actual, #expected, text.str().c_str());   \
            ++failures;                                                                                                \
        }                                                                                                              \
    } while (false)

std::wstring wide(const std::string &utf8)
{
    return QString::fromUtf8(utf8.c_str()).toStdWString();
}

// A name no other test run uses, with the characters the callers put in
// names: blanks, colons, slashes, upper and lower case.
std::string uniqueName(const std::string &what)
{
    static int counter = 0;
    return "QtLockedFile mutex c:/Tests/" + what + " " + std::to_string(GetCurrentProcessId()) + ":"
        + std::to_string(++counter) + "/../x";
}

std::string result(DWORD value)
{
    return std::to_string(value);
}

// ---------------------------------------------------------------------------
// Child mode: one command per line on stdin, one reply line on stdout.
//   create <owner 0|1> <name>   -> <handle index or -1> <last error>
//   open <name>                 -> <handle index or -1> <last error>
//   wait <h> <ms>               -> <wait result>
//   waitall <ms> <h>...         -> <wait result>
//   release <h>                 -> <0|1> <last error>
//   releaselater <h> <ms>       -> (sleeps, releases) <0|1>
//   close <h>                   -> <0|1>
//   session                     -> <0|1> <session number>
//   exit                        -> ends the process without closing anything
int childMain()
{
    std::vector<HANDLE> handles;
    auto handleAt
        = [&](int index) -> HANDLE { return index >= 0 && index < int(handles.size()) ? handles[index] : nullptr; };
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "create" || command == "open") {
            int owner = 0;
            if (command == "create")
                in >> owner;
            std::string name;
            std::getline(in >> std::ws, name);
            const std::wstring wideName = wide(name);
            HANDLE handle = command == "create" ? CreateMutexW(nullptr, owner ? TRUE : FALSE, wideName.c_str())
                                                : OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, wideName.c_str());
            const DWORD error = GetLastError();
            int index = -1;
            if (handle) {
                handles.push_back(handle);
                index = int(handles.size()) - 1;
            }
            std::cout << index << " " << error << std::endl;
        } else if (command == "wait") {
            int index = -1;
            DWORD ms = 0;
            in >> index >> ms;
            std::cout << WaitForSingleObject(handleAt(index), ms) << std::endl;
        } else if (command == "waitall") {
            DWORD ms = 0;
            in >> ms;
            std::vector<HANDLE> list;
            int index;
            while (in >> index)
                list.push_back(handleAt(index));
            std::cout << WaitForMultipleObjects(DWORD(list.size()), list.data(), TRUE, ms) << std::endl;
        } else if (command == "release") {
            int index = -1;
            in >> index;
            const BOOL ok = ReleaseMutex(handleAt(index));
            std::cout << ok << " " << GetLastError() << std::endl;
        } else if (command == "releaselater") {
            int index = -1;
            DWORD ms = 0;
            in >> index >> ms;
            Sleep(ms);
            std::cout << ReleaseMutex(handleAt(index)) << std::endl;
        } else if (command == "close") {
            int index = -1;
            in >> index;
            std::cout << CloseHandle(handleAt(index)) << std::endl;
        } else if (command == "session") {
            DWORD session = 0;
            const BOOL ok = ProcessIdToSessionId(GetCurrentProcessId(), &session);
            std::cout << ok << " " << session << std::endl;
        } else if (command == "exit") {
            std::cout.flush();
            std::_Exit(0);
        } else {
            std::cout << "unknown" << std::endl;
        }
    }
    return 0;
}

HANDLE create(const std::string &name, BOOL owner = FALSE)
{
    return CreateMutexW(nullptr, owner, wide(name).c_str());
}

HANDLE open(const std::string &name)
{
    return OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, wide(name).c_str());
}

bool startChild(ChildProcess &child)
{
    const bool started = child.start();
    CHECK(started);
    return started;
}

// ---------------------------------------------------------------------------
// Names

void namesAreSharedAcrossProcesses()
{
    const std::vector<std::string> names = { uniqueName("Shared Name"), uniqueName("../../etc/passwd"),
        uniqueName(std::string(3000, 'a')), uniqueName("Ünïcödé \\ back\\slash") };
    ChildProcess child;
    if (!startChild(child))
        return;
    for (const std::string &name : names) {
        HANDLE mine = create(name, TRUE);
        CHECK(mine != nullptr);
        CHECK_EQ(GetLastError(), ERROR_SUCCESS);
        CHECK_EQ(child.call("open " + name), "0 0");
        CHECK_EQ(child.call("wait 0 0"), result(WAIT_TIMEOUT));
        CHECK_EQ(child.call("create 0 " + name), "1 " + result(ERROR_ALREADY_EXISTS));
        CHECK(ReleaseMutex(mine));
        CHECK_EQ(child.call("wait 1 0"), result(WAIT_OBJECT_0));
        CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_TIMEOUT);
        CHECK_EQ(child.call("release 0"), "1 0");
        CHECK_EQ(child.call("close 0"), "1");
        CHECK_EQ(child.call("close 1"), "1");
        CHECK(CloseHandle(mine));
        // Child handle indexes restart for the next name.
        child.kill();
        if (!startChild(child))
            return;
    }
}

void namesDifferingInCaseAreDistinct()
{
    const std::string name = uniqueName("CaseName");
    std::string lower = name;
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    HANDLE upperHandle = create(name, TRUE);
    CHECK(upperHandle != nullptr);
    ChildProcess child;
    if (!startChild(child))
        return;
    CHECK_EQ(child.call("open " + lower), "-1 " + result(ERROR_FILE_NOT_FOUND));
    CHECK_EQ(child.call("create 0 " + lower), "0 0");
    CHECK_EQ(child.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK(ReleaseMutex(upperHandle));
    CHECK(CloseHandle(upperHandle));
}

// Another user neither sees nor blocks the names of this one. Needs root to
// start a process as another user.
void otherUsersAreIsolated()
{
    ChildProcess other;
    const QStringList asNobody = { QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
        QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups") };
    // The other user has neither a runtime directory nor a home: its store
    // is one that it makes in an open scratch directory.
    QTemporaryDir scratch;
    CHECK(scratch.isValid());
    CHECK(QFile::setPermissions(scratch.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), scratch.filePath(QStringLiteral("other")));
    if (!other.start(asNobody, environment)) {
        std::printf("SKIP otherUsersAreIsolated: cannot start a process as user nobody (needs root and setpriv)\n");
        return;
    }
    const std::string name = uniqueName("Isolated");
    HANDLE mine = create(name, TRUE);
    CHECK(mine != nullptr);

    CHECK_EQ(other.call("open " + name), "-1 " + result(ERROR_FILE_NOT_FOUND));
    CHECK_EQ(other.call("create 0 " + name), "0 0");
    CHECK_EQ(other.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK_EQ(other.call("close 0"), "1");
    // The other user's create and close did not touch ours.
    ChildProcess sameUser;
    if (startChild(sameUser)) {
        CHECK_EQ(sameUser.call("open " + name), "0 0");
        CHECK_EQ(sameUser.call("wait 0 0"), result(WAIT_TIMEOUT));
    }

    DWORD mySession = 0;
    CHECK(ProcessIdToSessionId(GetCurrentProcessId(), &mySession));
    const std::string otherSession = other.call("session");
    CHECK(otherSession.rfind("1 ", 0) == 0);
    CHECK(otherSession != "1 " + std::to_string(mySession));
    if (sameUser.call("session") != "1 " + std::to_string(mySession))
        CHECK(!"same user, different session");
    CHECK(ReleaseMutex(mine));
    CHECK(CloseHandle(mine));
}

// ---------------------------------------------------------------------------
// Existence

void nameExistsWhileAnyHandleIsOpen()
{
    const std::string name = uniqueName("Existence");
    CHECK(open(name) == nullptr);
    CHECK_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    ChildProcess child;
    if (!startChild(child))
        return;
    CHECK_EQ(child.call("create 0 " + name), "0 0");
    HANDLE mine = open(name);
    CHECK(mine != nullptr);
    CHECK_EQ(child.call("close 0"), "1");
    CHECK_EQ(child.call("open " + name), "1 0"); // still exists: this process holds it
    CHECK_EQ(child.call("close 1"), "1");
    CHECK(CloseHandle(mine));
    CHECK_EQ(child.call("open " + name), "-1 " + result(ERROR_FILE_NOT_FOUND));

    // A second create in one process gives the same mutex.
    HANDLE first = create(name);
    CHECK_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE second = create(name);
    CHECK_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CHECK(first && second && first != second);
    CHECK_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    std::thread other([&] { CHECK_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT); });
    other.join();
    CHECK(ReleaseMutex(second)); // same mutex, same owner thread
    CHECK(CloseHandle(first));
    CHECK(CloseHandle(second));
}

void killedProcessClosesItsHandles()
{
    const std::string name = uniqueName("Killed holder");
    ChildProcess child;
    if (!startChild(child))
        return;
    CHECK_EQ(child.call("create 1 " + name), "0 0");
    HANDLE seen = open(name);
    CHECK(seen != nullptr);
    CHECK(CloseHandle(seen));
    child.kill();
    // The only holder is gone, so the name no longer exists, and a new mutex
    // of that name starts fresh: not owned, not abandoned.
    CHECK(open(name) == nullptr);
    CHECK_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE fresh = create(name);
    CHECK(fresh != nullptr);
    CHECK_EQ(GetLastError(), ERROR_SUCCESS);
    CHECK_EQ(WaitForSingleObject(fresh, 0), WAIT_OBJECT_0);
    CHECK(ReleaseMutex(fresh));
    CHECK(CloseHandle(fresh));
}

// ---------------------------------------------------------------------------
// Ownership

void ownerMayWaitAgainAndReleasesAsOften()
{
    const std::string name = uniqueName("Recursive");
    HANDLE mine = create(name);
    ChildProcess child;
    if (!startChild(child))
        return;
    CHECK_EQ(child.call("open " + name), "0 0");
    for (int i = 0; i < 3; ++i)
        CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0);
    CHECK(ReleaseMutex(mine));
    CHECK(ReleaseMutex(mine));
    CHECK_EQ(child.call("wait 0 0"), result(WAIT_TIMEOUT));
    CHECK(ReleaseMutex(mine));
    CHECK(!ReleaseMutex(mine));
    CHECK_EQ(GetLastError(), ERROR_NOT_OWNER);
    CHECK_EQ(child.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK_EQ(child.call("release 0"), "1 0");
    CHECK(CloseHandle(mine));
}

void onlyTheOwnerMayRelease()
{
    const std::string name = uniqueName("Owner");
    HANDLE mine = create(name, TRUE);
    std::thread other([&] {
        CHECK(!ReleaseMutex(mine));
        CHECK_EQ(GetLastError(), ERROR_NOT_OWNER);
        CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_TIMEOUT);
    });
    other.join();
    ChildProcess child;
    if (startChild(child)) {
        CHECK_EQ(child.call("open " + name), "0 0");
        CHECK_EQ(child.call("release 0"), "0 " + result(ERROR_NOT_OWNER));
        CHECK_EQ(child.call("wait 0 0"), result(WAIT_TIMEOUT));
    }
    CHECK(ReleaseMutex(mine));
    CHECK(CloseHandle(mine));
}

void threadEndingWhileOwningAbandons()
{
    // Unnamed: owned by its creator, private to the process.
    HANDLE unnamed = CreateMutexW(nullptr, TRUE, nullptr);
    CHECK(unnamed != nullptr);
    std::thread([&] { CHECK_EQ(WaitForSingleObject(unnamed, 0), WAIT_TIMEOUT); }).join();
    CHECK(ReleaseMutex(unnamed));
    std::thread([&] { CHECK_EQ(WaitForSingleObject(unnamed, 0), WAIT_OBJECT_0); }).join();
    CHECK_EQ(WaitForSingleObject(unnamed, 0), WAIT_ABANDONED);
    CHECK(ReleaseMutex(unnamed));
    CHECK(CloseHandle(unnamed));

    const std::string name = uniqueName("Thread exit");
    HANDLE mine = create(name);
    std::thread owner([&] { CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0); });
    owner.join();
    CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_ABANDONED);
    CHECK(ReleaseMutex(mine));
    CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0);
    CHECK(ReleaseMutex(mine));
    CHECK(CloseHandle(mine));
}

// ---------------------------------------------------------------------------
// Abandonment

void deadOwnerLeavesAbandonedMutex()
{
    for (const bool killed : { true, false }) {
        const std::string name = uniqueName(killed ? "Abandoned by kill" : "Abandoned by exit");
        HANDLE mine = create(name);
        ChildProcess owner;
        if (!startChild(owner))
            return;
        CHECK_EQ(owner.call("open " + name), "0 0");
        CHECK_EQ(owner.call("wait 0 0"), result(WAIT_OBJECT_0));
        CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_TIMEOUT);
        if (killed)
            owner.kill();
        else
            CHECK(owner.exit());
        CHECK_EQ(WaitForSingleObject(mine, INFINITE), WAIT_ABANDONED);
        // Taken over: owned by this thread now, and no longer abandoned.
        ChildProcess next;
        if (!startChild(next))
            return;
        CHECK_EQ(next.call("open " + name), "0 0");
        CHECK_EQ(next.call("wait 0 0"), result(WAIT_TIMEOUT));
        CHECK(ReleaseMutex(mine));
        CHECK_EQ(next.call("wait 0 0"), result(WAIT_OBJECT_0));
        CHECK_EQ(next.call("release 0"), "1 0");
        CHECK(CloseHandle(mine));
    }
}

void waitAllReportsFirstAbandonedIndex()
{
    std::vector<std::string> names;
    std::vector<HANDLE> mine;
    ChildProcess owner;
    if (!startChild(owner))
        return;
    for (int i = 0; i < 4; ++i) {
        names.push_back(uniqueName("Abandoned set"));
        mine.push_back(create(names.back()));
        CHECK_EQ(owner.call("open " + names.back()), std::to_string(i) + " 0");
    }
    CHECK_EQ(owner.call("waitall 0 2 3"), result(WAIT_OBJECT_0));
    owner.kill();
    CHECK_EQ(WaitForMultipleObjects(4, mine.data(), TRUE, 10000), WAIT_ABANDONED_0 + 2);
    for (HANDLE handle : mine) {
        CHECK(ReleaseMutex(handle));
        CHECK(CloseHandle(handle));
    }
}

// ---------------------------------------------------------------------------
// Waits

void singleWaitsWithAllTimeLimits()
{
    const std::string name = uniqueName("Timed");
    HANDLE mine = create(name);
    ChildProcess owner;
    if (!startChild(owner))
        return;
    CHECK_EQ(owner.call("open " + name), "0 0");
    CHECK_EQ(owner.call("wait 0 0"), result(WAIT_OBJECT_0));

    CHECK_EQ(WaitForSingleObject(mine, 0), WAIT_TIMEOUT);
    const auto started = std::chrono::steady_clock::now();
    CHECK_EQ(WaitForSingleObject(mine, 150), WAIT_TIMEOUT);
    CHECK(std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(149));

    // A finite wait that the release comes within, then an infinite one.
    owner.send("releaselater 0 100");
    CHECK_EQ(WaitForSingleObject(mine, 20000), WAIT_OBJECT_0);
    CHECK_EQ(owner.reply(), "1");
    CHECK(ReleaseMutex(mine));
    CHECK_EQ(owner.call("wait 0 0"), result(WAIT_OBJECT_0));
    owner.send("releaselater 0 100");
    CHECK_EQ(WaitForSingleObject(mine, INFINITE), WAIT_OBJECT_0);
    CHECK_EQ(owner.reply(), "1");
    CHECK(ReleaseMutex(mine));
    CHECK(CloseHandle(mine));
}

void waitAllTakesAllOrNone()
{
    const std::string nameA = uniqueName("All A");
    const std::string nameB = uniqueName("All B");
    HANDLE both[2] = { create(nameA), create(nameB) };
    ChildProcess holderOfB, prober;
    if (!startChild(holderOfB) || !startChild(prober))
        return;
    CHECK_EQ(holderOfB.call("open " + nameB), "0 0");
    CHECK_EQ(holderOfB.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK_EQ(prober.call("open " + nameA), "0 0");

    CHECK_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    CHECK_EQ(prober.call("wait 0 0"), result(WAIT_OBJECT_0)); // A was not kept
    CHECK_EQ(prober.call("release 0"), "1 0");

    std::atomic<DWORD> waitResult { WAIT_FAILED };
    std::atomic<bool> done { false };
    std::thread waiter([&] {
        waitResult = WaitForMultipleObjects(2, both, TRUE, INFINITE);
        done = true;
        while (done) // keep ownership alive until the main thread has looked
            Sleep(1);
        ReleaseMutex(both[0]);
        ReleaseMutex(both[1]);
    });
    // While the waiter waits for B it must never hold A.
    for (int i = 0; i < 20; ++i) {
        CHECK_EQ(prober.call("wait 0 0"), result(WAIT_OBJECT_0));
        CHECK_EQ(prober.call("release 0"), "1 0");
        Sleep(5);
    }
    CHECK(!done);
    CHECK_EQ(holderOfB.call("release 0"), "1 0");
    while (!done)
        Sleep(1);
    CHECK_EQ(waitResult.load(), WAIT_OBJECT_0);
    CHECK_EQ(prober.call("wait 0 0"), result(WAIT_TIMEOUT));
    done = false;
    waiter.join();
    CHECK_EQ(prober.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK(CloseHandle(both[0]));
    CHECK(CloseHandle(both[1]));
}

void waitAllOverSixtyFourHandles()
{
    std::vector<HANDLE> handles;
    std::string lastName;
    for (DWORD i = 0; i < MAXIMUM_WAIT_OBJECTS; ++i) {
        lastName = uniqueName("Many");
        handles.push_back(create(lastName));
    }
    ChildProcess owner;
    if (!startChild(owner))
        return;
    CHECK_EQ(owner.call("open " + lastName), "0 0");
    CHECK_EQ(owner.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), TRUE, 0), WAIT_TIMEOUT);
    CHECK_EQ(owner.call("release 0"), "1 0");
    CHECK_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), TRUE, 0), WAIT_OBJECT_0);
    CHECK_EQ(owner.call("wait 0 0"), result(WAIT_TIMEOUT));
    for (HANDLE handle : handles)
        CHECK(ReleaseMutex(handle));

    // Wait-any gives the lowest index that is free.
    CHECK_EQ(owner.call("wait 0 0"), result(WAIT_OBJECT_0));
    CHECK_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, handles.data(), FALSE, 0), WAIT_OBJECT_0);
    CHECK(ReleaseMutex(handles[0]));
    HANDLE lastOnly[2] = { handles[MAXIMUM_WAIT_OBJECTS - 1], handles[MAXIMUM_WAIT_OBJECTS - 1] };
    CHECK_EQ(WaitForMultipleObjects(1, lastOnly, FALSE, 0), WAIT_TIMEOUT);

    // Misuse fails cleanly.
    handles.push_back(handles[0]);
    CHECK_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, handles.data(), TRUE, 0), WAIT_FAILED);
    CHECK_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    handles.pop_back();
    CHECK_EQ(WaitForMultipleObjects(2, lastOnly, TRUE, 0), WAIT_FAILED);
    CHECK_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CHECK_EQ(WaitForMultipleObjects(0, handles.data(), TRUE, 0), WAIT_FAILED);
    for (HANDLE handle : handles)
        CHECK(CloseHandle(handle));
    CHECK_EQ(WaitForSingleObject(handles[0], 0), WAIT_FAILED);
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CHECK(!CloseHandle(handles[0]));
    CHECK_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CHECK(!ReleaseMutex(nullptr));
}

// ---------------------------------------------------------------------------
// Safety: the private directory and the files in it are never followed
// through symlinks. The children keep their store in a scratch directory.

void plantedSymlinksAreRefused()
{
#ifdef _WIN32
    std::printf("SKIP plantedSymlinksAreRefused: the system keeps no files for mutexes\n");
    return;
#endif
    QTemporaryDir scratch;
    CHECK(scratch.isValid());
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    const QString victim = scratch.filePath(QStringLiteral("victim"));
    CHECK(QDir().mkpath(runtime) && QDir().mkpath(victim));
    CHECK(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString store = runtime + QStringLiteral("/qt-ravlin");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), store);
    const std::string name = uniqueName("Planted");

    // The store itself replaced by a symlink.
    CHECK(QFile::link(victim, store));
    {
        ChildProcess child;
        if (child.start(QStringList(), environment))
            CHECK_EQ(child.call("create 0 " + name), "-1 " + result(ERROR_ACCESS_DENIED));
        else
            CHECK(!"child did not start");
    }
    CHECK(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    CHECK(QFile::remove(store));

    // A store that others can enter.
    CHECK(QDir().mkpath(store));
    CHECK(QFile::setPermissions(store,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    {
        ChildProcess child;
        if (child.start(QStringList(), environment))
            CHECK_EQ(child.call("create 0 " + name), "-1 " + result(ERROR_ACCESS_DENIED));
    }
    CHECK(QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // A mutex file replaced by a symlink: find its file while the mutex
    // exists, then plant the link in its place.
    QStringList before;
    {
        ChildProcess child;
        if (!child.start(QStringList(), environment)) {
            CHECK(!"child did not start");
            return;
        }
        CHECK_EQ(child.call("create 0 " + name), "0 0");
        before = QDir(store).entryList({ QStringLiteral("m*") }, QDir::Files | QDir::System);
        child.kill();
    }
    CHECK_EQ(before.size(), 1);
    if (before.size() != 1)
        return;
    const QString mutexFile = store + QLatin1Char('/') + before.first();
    QFile::remove(mutexFile);
    const QString target = victim + QStringLiteral("/target");
    CHECK(QFile::link(target, mutexFile));
    {
        ChildProcess child;
        if (child.start(QStringList(), environment)) {
            CHECK_EQ(child.call("create 0 " + name), "-1 " + result(ERROR_ACCESS_DENIED));
            CHECK_EQ(child.call("open " + name), "-1 " + result(ERROR_ACCESS_DENIED));
        }
    }
    CHECK(!QFileInfo::exists(target));
}

// The index that answers look-ups of missing names is rebuilt from the
// files present when it is lost, so a mutex that exists is still found.
void lostIndexIsRebuilt()
{
#ifdef _WIN32
    std::printf("SKIP lostIndexIsRebuilt: the system keeps no files for mutexes\n");
    return;
#endif
    QTemporaryDir scratch;
    CHECK(scratch.isValid());
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    CHECK(QDir().mkpath(runtime));
    CHECK(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), runtime + QStringLiteral("/qt-ravlin"));
    const std::string name = uniqueName("Indexed");

    ChildProcess holder, finder;
    if (!holder.start(QStringList(), environment)) {
        CHECK(!"child did not start");
        return;
    }
    CHECK_EQ(holder.call("create 1 " + name), "0 0");
    const QString store = runtime + QStringLiteral("/qt-ravlin/");
    const QStringList indexes = QDir(store).entryList({ QStringLiteral("index-*") }, QDir::Files | QDir::System);
    CHECK_EQ(indexes.size(), 1);
    for (const QString &index : indexes)
        CHECK(QFile::remove(store + index));
    if (!finder.start(QStringList(), environment)) {
        CHECK(!"child did not start");
        return;
    }
    CHECK_EQ(finder.call("open " + name), "0 0");
    CHECK_EQ(finder.call("wait 0 0"), result(WAIT_TIMEOUT));
    CHECK_EQ(holder.call("release 0"), "1 0");
    CHECK_EQ(finder.call("wait 0 0"), result(WAIT_OBJECT_0));
}

// Files of names whose holders all died do not pile up: the next look-up of
// the name removes the file.
void deadHoldersLeaveNoFiles()
{
#ifdef _WIN32
    std::printf("SKIP deadHoldersLeaveNoFiles: the system keeps no files for mutexes\n");
    return;
#endif
    QTemporaryDir scratch;
    CHECK(scratch.isValid());
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    CHECK(QDir().mkpath(runtime));
    CHECK(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString store = runtime + QStringLiteral("/qt-ravlin");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), store);
    const QStringList mutexFiles = { QStringLiteral("m*") };
    const std::string name = uniqueName("Left behind");

    ChildProcess holder, finder;
    if (!holder.start(QStringList(), environment) || !finder.start(QStringList(), environment)) {
        CHECK(!"child did not start");
        return;
    }
    CHECK_EQ(holder.call("create 1 " + name), "0 0");
    holder.kill();
    CHECK_EQ(QDir(store).entryList(mutexFiles, QDir::Files | QDir::System).size(), 1);
    CHECK_EQ(finder.call("open " + name), "-1 " + result(ERROR_FILE_NOT_FOUND));
    CHECK_EQ(QDir(store).entryList(mutexFiles, QDir::Files | QDir::System).size(), 0);
    // A closed last handle removes the file at once.
    CHECK_EQ(finder.call("create 0 " + name), "0 0");
    CHECK_EQ(finder.call("close 0"), "1");
    CHECK_EQ(QDir(store).entryList(mutexFiles, QDir::Files | QDir::System).size(), 0);
}

struct Test
{
    const char *name;
    void (*run)();
};

const Test tests[] = {
    { "namesAreSharedAcrossProcesses", namesAreSharedAcrossProcesses },
    { "namesDifferingInCaseAreDistinct", namesDifferingInCaseAreDistinct },
    { "otherUsersAreIsolated", otherUsersAreIsolated },
    { "nameExistsWhileAnyHandleIsOpen", nameExistsWhileAnyHandleIsOpen },
    { "killedProcessClosesItsHandles", killedProcessClosesItsHandles },
    { "ownerMayWaitAgainAndReleasesAsOften", ownerMayWaitAgainAndReleasesAsOften },
    { "onlyTheOwnerMayRelease", onlyTheOwnerMayRelease },
    { "threadEndingWhileOwningAbandons", threadEndingWhileOwningAbandons },
    { "deadOwnerLeavesAbandonedMutex", deadOwnerLeavesAbandonedMutex },
    { "waitAllReportsFirstAbandonedIndex", waitAllReportsFirstAbandonedIndex },
    { "singleWaitsWithAllTimeLimits", singleWaitsWithAllTimeLimits },
    { "waitAllTakesAllOrNone", waitAllTakesAllOrNone },
    { "waitAllOverSixtyFourHandles", waitAllOverSixtyFourHandles },
    { "plantedSymlinksAreRefused", plantedSymlinksAreRefused },
    { "lostIndexIsRebuilt", lostIndexIsRebuilt },
    { "deadHoldersLeaveNoFiles", deadHoldersLeaveNoFiles },
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "child") == 0) {
#ifndef _WIN32
        // The tests that look at the store's files give the child a store
        // of their own.
        if (const char *store = std::getenv("KERNELSERVICES_STORE"))
            qt_ravlin_kernel::usePrivateDirectoryForTesting(store);
#endif
        return childMain();
    }

    int ran = 0;
    for (const Test &test : tests) {
        if (argc > 1 && std::strcmp(argv[1], test.name) != 0)
            continue;
        ++ran;
        const int before = failures;
        test.run();
        std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", test.name);
    }
    if (ran == 0) {
        std::fprintf(stderr, "no test named %s\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
