// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The mutexes of this process.
//
// There is one object per name, shared by all handles to it; it keeps the
// owning thread and the recursion count and, for a named mutex, this
// process's membership in the holders of the name (mutexstore_unix.h).
// Threads of the process are serialised by one process-wide lock, held only
// briefly.
//
// As with the system's mutexes, an object lives while a handle or a wait
// refers to it; ownership alone does not keep it. When the last handle of a
// named mutex closes while one of our threads owns it and other processes
// still hold the name, only a remnant stays that keeps the ownership, so
// that the others see the mutex owned until that thread ends (then
// abandoned); a later handle to the name in this process takes it up again.
//
// A child forked without exec gets none of the parent's handles: its copies
// of the files would keep the parent's mutexes alive, and an owner that died
// would not be seen as gone.

#include "mutexregistry_unix.h"

#include "lasterror_unix.h"
#include "mutexstore_unix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qt_ravlin_kernel {

namespace {

struct OwnedByThread;

struct MutexObject
{
    std::wstring name; // empty for an unnamed mutex
    std::unique_ptr<MutexFile> file; // null for an unnamed mutex
    unsigned handles = 0;
    unsigned waiters = 0;
    bool remnant = false;
    std::thread::id owner;
    OwnedByThread *ownerRecord = nullptr;
    unsigned long recursion = 0;
    bool abandonedHere = false; // unnamed mutexes: the owning thread ended
};

struct Handle
{
    MutexObject *object;
};

struct Registry
{
    std::mutex lock;
    // A pointer, so that a forked child can start with a fresh one: its copy
    // may still count waiters of the parent's threads.
    std::condition_variable *released = new std::condition_variable;
    std::unordered_map<std::wstring, MutexObject *> byName;
    std::unordered_set<Handle *> handles;
    std::unordered_set<MutexObject *> objects;
};

// The mutexes a thread owns; when the thread ends they are abandoned, as the
// system does for a thread that exits while owning a mutex.
struct OwnedByThread
{
    std::vector<MutexObject *> objects;
    ~OwnedByThread();
};

thread_local OwnedByThread ownedByThread;

Registry *theRegistry = nullptr;

void lockForFork()
{
    theRegistry->lock.lock();
}

void unlockAfterFork()
{
    theRegistry->lock.unlock();
}

void forgetInForkedChild()
{
    Registry &reg = *theRegistry;
    for (Handle *handle : reg.handles)
        delete handle;
    for (MutexObject *object : reg.objects)
        delete object; // closes the child's copy of the file
    reg.handles.clear();
    reg.objects.clear();
    reg.byName.clear();
    ownedByThread.objects.clear();
    reg.released = new std::condition_variable;
    reg.lock.unlock();
}

// Never destroyed: threads may still end (and give up their mutexes) while
// static objects are being torn down.
Registry &registry()
{
    static Registry *instance = [] {
        theRegistry = new Registry;
        pthread_atfork(lockForFork, unlockAfterFork, forgetInForkedChild);
        return theRegistry;
    }();
    return *instance;
}

// Called with the registry locked, as everything below.
void disown(MutexObject *object)
{
    if (OwnedByThread *record = object->ownerRecord) {
        const auto entry = std::find(record->objects.begin(), record->objects.end(), object);
        if (entry != record->objects.end())
            record->objects.erase(entry);
    }
    object->ownerRecord = nullptr;
    object->owner = std::thread::id();
    object->recursion = 0;
}

void destroy(Registry &reg, MutexObject *object)
{
    const auto named = reg.byName.find(object->name);
    if (object->file && named != reg.byName.end() && named->second == object)
        reg.byName.erase(named);
    reg.objects.erase(object);
    disown(object);
    delete object;
}

// Frees the object once no handle and no wait refers to it.
void letGo(Registry &reg, MutexObject *object)
{
    if (object->handles > 0 || object->waiters > 0 || object->remnant)
        return;
    if (object->file && object->file->leave() && object->recursion > 0) {
        object->remnant = true;
        return;
    }
    destroy(reg, object);
}

OwnedByThread::~OwnedByThread()
{
    if (objects.empty())
        return;
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);
    const std::vector<MutexObject *> owned = std::move(objects);
    objects.clear();
    for (MutexObject *object : owned) {
        object->ownerRecord = nullptr;
        disown(object);
        if (object->file)
            object->file->dropOwnership(); // the state stays "owned"
        else
            object->abandonedHere = true;
        if (object->remnant)
            destroy(reg, object);
    }
    reg.released->notify_all();
}

MutexObject *newObject(Registry &reg)
{
    auto *object = new MutexObject;
    reg.objects.insert(object);
    return object;
}

Handle *newHandle(Registry &reg, MutexObject *object)
{
    auto *handle = new Handle { object };
    ++object->handles;
    reg.handles.insert(handle);
    return handle;
}

// The process's object for a name, if it has one.
MutexObject *knownObject(Registry &reg, const std::wstring &name)
{
    const auto known = reg.byName.find(name);
    if (known == reg.byName.end())
        return nullptr;
    MutexObject *object = known->second;
    if (object->remnant) {
        object->remnant = false;
        if (!object->file->rejoin()) {
            // The others left meanwhile: the mutex, and this thread's
            // ownership of it, ended with them.
            destroy(reg, object);
            return nullptr;
        }
    }
    return object;
}

MutexObject *objectOf(Registry &reg, HANDLE handle)
{
    auto *candidate = static_cast<Handle *>(handle);
    if (!candidate || reg.handles.find(candidate) == reg.handles.end())
        return nullptr;
    return candidate->object;
}

void becomeOwner(MutexObject *object, std::thread::id self)
{
    object->owner = self;
    object->recursion = 1;
    object->ownerRecord = &ownedByThread;
    ownedByThread.objects.push_back(object);
}

enum class Attempt { Recursive, Fresh, Busy, Failed };

// Tries to take one mutex for the calling thread without changing anything
// but the cross-process ownership lock, so that it can be rolled back.
Attempt tryTake(MutexObject *object, std::thread::id self)
{
    if (object->recursion > 0)
        return object->owner == self ? Attempt::Recursive : Attempt::Busy;
    if (!object->file)
        return Attempt::Fresh;
    switch (object->file->tryTake()) {
    case MutexFile::Take::Taken:
        return Attempt::Fresh;
    case MutexFile::Take::Busy:
        return Attempt::Busy;
    case MutexFile::Take::Failed:
        break;
    }
    return Attempt::Failed;
}

void rollBack(MutexObject *object, Attempt attempt)
{
    if (attempt == Attempt::Fresh && object->file)
        object->file->dropOwnership();
}

// Completes a successful attempt; returns whether the mutex was abandoned.
bool commit(MutexObject *object, Attempt attempt, std::thread::id self)
{
    if (attempt == Attempt::Recursive) {
        ++object->recursion;
        return false;
    }
    bool abandoned = object->abandonedHere;
    object->abandonedHere = false;
    if (object->file)
        abandoned = object->file->markOwned();
    becomeOwner(object, self);
    return abandoned;
}

// One pass over the objects of a wait: the result when the wait is
// satisfied or failed, WAIT_TIMEOUT when it has to go on waiting.
DWORD tryWait(const std::vector<MutexObject *> &objects, bool waitAll, std::thread::id self)
{
    const DWORD count = DWORD(objects.size());
    if (!waitAll) {
        for (DWORD i = 0; i < count; ++i) {
            const Attempt attempt = tryTake(objects[i], self);
            if (attempt == Attempt::Failed) {
                failWithErrno(errno);
                return WAIT_FAILED;
            }
            if (attempt != Attempt::Busy)
                return commit(objects[i], attempt, self) ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i;
        }
        return WAIT_TIMEOUT;
    }
    // Look first, take after: while any of them is owned elsewhere none is
    // touched, so others never see a mutex held for a moment by a wait that
    // cannot complete.
    const bool allFree = std::none_of(objects.begin(), objects.end(), [self](const MutexObject *object) {
        if (object->recursion > 0)
            return object->owner != self;
        return object->file && object->file->ownedElsewhere();
    });
    if (!allFree)
        return WAIT_TIMEOUT;
    std::vector<Attempt> attempts(count);
    for (DWORD i = 0; i < count; ++i) {
        attempts[i] = tryTake(objects[i], self);
        if (attempts[i] == Attempt::Busy || attempts[i] == Attempt::Failed) {
            const int cause = errno;
            for (DWORD j = 0; j < i; ++j)
                rollBack(objects[j], attempts[j]);
            if (attempts[i] == Attempt::Busy)
                return WAIT_TIMEOUT;
            failWithErrno(cause);
            return WAIT_FAILED;
        }
    }
    // A wait for all reports an abandoned mutex among them without telling
    // which one.
    bool abandoned = false;
    for (DWORD i = 0; i < count; ++i)
        abandoned = commit(objects[i], attempts[i], self) || abandoned;
    return abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
}

} // namespace

HANDLE createMutex(bool initialOwner, const std::wstring &name)
{
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);

    if (name.empty()) {
        MutexObject *object = newObject(reg);
        Handle *handle = newHandle(reg, object);
        if (initialOwner)
            becomeOwner(object, std::this_thread::get_id());
        setLastError(ERROR_SUCCESS, 0);
        return handle;
    }

    if (MutexObject *known = knownObject(reg, name)) {
        Handle *handle = newHandle(reg, known);
        setLastError(ERROR_ALREADY_EXISTS, EEXIST);
        return handle;
    }

    bool existed = false;
    MutexFile *file = MutexFile::join(name, MutexFile::Disposition::CreateOrOpen, initialOwner, &existed);
    if (!file)
        return nullptr;
    MutexObject *object = newObject(reg);
    object->name = name;
    object->file.reset(file);
    reg.byName.emplace(name, object);
    Handle *handle = newHandle(reg, object);
    if (initialOwner && !existed)
        becomeOwner(object, std::this_thread::get_id()); // join took the file's ownership already
    setLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS, existed ? EEXIST : 0);
    return handle;
}

HANDLE openMutex(const std::wstring &name)
{
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);

    MutexObject *object = knownObject(reg, name);
    if (!object) {
        bool existed = false;
        MutexFile *file = MutexFile::join(name, MutexFile::Disposition::OpenExisting, false, &existed);
        if (!file)
            return nullptr;
        object = newObject(reg);
        object->name = name;
        object->file.reset(file);
        reg.byName.emplace(name, object);
    }
    Handle *handle = newHandle(reg, object);
    setLastError(ERROR_SUCCESS, 0);
    return handle;
}

DWORD waitForMutexes(DWORD count, const HANDLE *handles, bool waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        setLastError(ERROR_INVALID_PARAMETER, EINVAL);
        return WAIT_FAILED;
    }

    Registry &reg = registry();
    std::unique_lock<std::mutex> locker(reg.lock);

    std::vector<MutexObject *> objects(count);
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = objectOf(reg, handles[i]);
        if (!objects[i]) {
            setLastError(ERROR_INVALID_HANDLE, EBADF);
            return WAIT_FAILED;
        }
    }
    if (waitAll) {
        std::vector<MutexObject *> sorted = objects;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
            setLastError(ERROR_INVALID_PARAMETER, EINVAL);
            return WAIT_FAILED;
        }
    }

    // Keep the objects alive while the lock is dropped during the wait, even
    // if another thread closes the handles.
    for (MutexObject *object : objects)
        ++object->waiters;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Other processes give no wake-up, so their releases are polled for with
    // short, growing pauses; releases in this process wake us at once.
    std::chrono::microseconds pause(50);
    const std::chrono::microseconds longestPause(2000);
    const std::thread::id self = std::this_thread::get_id();
    DWORD result;
    for (;;) {
        result = tryWait(objects, waitAll, self);
        if (result != WAIT_TIMEOUT)
            break;
        if (milliseconds != INFINITE) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                break;
            const auto left
                = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now) + std::chrono::microseconds(1);
            reg.released->wait_for(locker, std::min(pause, left));
        } else {
            reg.released->wait_for(locker, pause);
        }
        pause = std::min(pause * 2, longestPause);
    }
    if (result != WAIT_FAILED)
        setLastError(ERROR_SUCCESS, 0);
    for (MutexObject *object : objects) {
        --object->waiters;
        letGo(reg, object);
    }
    return result;
}

bool releaseMutex(HANDLE handle)
{
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);
    MutexObject *object = objectOf(reg, handle);
    if (!object) {
        setLastError(ERROR_INVALID_HANDLE, EBADF);
        return false;
    }
    if (object->recursion == 0 || object->owner != std::this_thread::get_id()) {
        setLastError(ERROR_NOT_OWNER, EPERM);
        return false;
    }
    if (--object->recursion == 0) {
        if (object->file)
            object->file->release();
        disown(object);
        reg.released->notify_all();
    }
    setLastError(ERROR_SUCCESS, 0);
    return true;
}

bool closeMutexHandle(HANDLE handle)
{
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);
    auto *candidate = static_cast<Handle *>(handle);
    if (!candidate || reg.handles.erase(candidate) == 0) {
        setLastError(ERROR_INVALID_HANDLE, EBADF);
        return false;
    }
    MutexObject *object = candidate->object;
    delete candidate;
    --object->handles;
    letGo(reg, object);
    setLastError(ERROR_SUCCESS, 0);
    return true;
}

} // namespace qt_ravlin_kernel
