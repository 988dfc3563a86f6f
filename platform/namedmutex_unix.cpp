// Named mutexes shared between the processes of one user.
//
// Every named mutex is a small file in the per-user private directory, named
// by the SHA-256 of the mutex name (so any name is safe: no separators, no
// traversal, no length limit) and the name's bucket in the shared name index
// (nameindex_unix.h, which gives the exact form). Files of holders that died
// are removed by the next look-up of the name or by a periodic sweep.
//
// Open-file-description locks on single bytes of that file carry the shared
// state; the kernel drops them when the last descriptor closes, which
// includes the death of the process (SIGKILL too), so no lock outlives its
// holder:
//
// - byte 0, existence: every process with a handle to the mutex holds a read
//   lock. The name exists exactly while someone holds it.
// - byte 1, ownership: the owning process holds a write lock.
// - byte 2, state: 1 while owned, written back to 0 by a proper release. An
//   acquirer that finds 1 knows the previous owner went away without
//   releasing: the mutex was abandoned.
// - byte 3, meta: a write lock serialises the open, create and final-close
//   decisions of all processes on this name, so that a file is only removed
//   by the last holder and never under a process that is just opening it.
//
// Inside the process there is one object per name, shared by all handles to
// it; it keeps the owning thread and the recursion count. Threads of the
// process are serialised by one process-wide lock, held only briefly.

#include "namedmutex_unix.h"

#include "lasterror.h"
#include "nameindex_unix.h"
#include "privatedirectory_unix.h"
#include "sha256.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qt_ravlin_kernel {

namespace {

constexpr off_t ExistenceByte = 0;
constexpr off_t OwnershipByte = 1;
constexpr off_t StateByte = 2;
constexpr off_t MetaByte = 3;

constexpr unsigned char StateReleased = 0;
constexpr unsigned char StateOwned = 1;

struct MutexObject
{
    std::wstring name; // empty for an unnamed mutex
    std::string fileName;
    unsigned bucket = 0;
    int fd = -1; // -1 for an unnamed mutex
    unsigned handles = 0;
    unsigned waiters = 0;
    std::thread::id owner;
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
    std::condition_variable released;
    std::unordered_map<std::wstring, MutexObject *> byName;
    std::unordered_set<Handle *> handles;
};

// Never destroyed: threads may still end (and give up their mutexes) while
// static objects are being torn down.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

int lockByte(int fd, short type, off_t offset, bool wait)
{
    struct flock request;
    std::memset(&request, 0, sizeof request);
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = offset;
    request.l_len = 1;
    int result;
    do {
        result = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &request);
    } while (result == -1 && errno == EINTR);
    return result;
}

void unlockByte(int fd, off_t offset)
{
    lockByte(fd, F_UNLCK, offset, false);
}

// Whether another open file description holds any lock on the byte.
bool othersHoldByte(int fd, off_t offset)
{
    struct flock request;
    std::memset(&request, 0, sizeof request);
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    request.l_start = offset;
    request.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &request) != 0)
        return true; // cannot tell: assume it is in use, which is the safe side
    return request.l_type != F_UNLCK;
}

unsigned char readState(int fd)
{
    unsigned char value = StateReleased;
    ssize_t result;
    do {
        result = pread(fd, &value, 1, StateByte);
    } while (result == -1 && errno == EINTR);
    return result == 1 ? value : StateReleased;
}

void writeState(int fd, unsigned char value)
{
    ssize_t result;
    do {
        result = pwrite(fd, &value, 1, StateByte);
    } while (result == -1 && errno == EINTR);
}

// Whether the directory entry still names the file open on fd.
bool entryIsFile(int directory, const std::string &fileName, int fd)
{
    struct stat entry, file;
    if (fstatat(directory, fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || fstat(fd, &file) != 0)
        return false;
    return entry.st_dev == file.st_dev && entry.st_ino == file.st_ino;
}

std::string fileNameFor(const std::wstring &name, unsigned bucket)
{
    static const char digits[] = "0123456789abcdef";
    std::string fileName = MutexFilePrefix;
    fileName += digits[(bucket >> 8) & 15];
    fileName += digits[(bucket >> 4) & 15];
    fileName += digits[bucket & 15];
    fileName += '-';
    for (std::uint8_t byte : sha256(name.data(), name.size() * sizeof(wchar_t))) {
        fileName += digits[byte >> 4];
        fileName += digits[byte & 15];
    }
    return fileName;
}

void failWithErrno(int cause)
{
    DWORD code = errorFromErrno(cause);
    if (cause == ELOOP || cause == ENOTDIR || cause == EPERM)
        code = ERROR_ACCESS_DENIED;
    setLastError(code, cause);
}

enum class Disposition { Create, OpenExisting };

// Opens the mutex file and joins the holders of the name. On success returns
// the descriptor, with the existence lock taken, and tells whether the name
// existed before. With initialOwner and a new name, ownership is taken too.
int joinName(const std::string &fileName, unsigned bucket, Disposition disposition, bool initialOwner, bool *existed)
{
    const int directory = privateDirectory();
    if (directory < 0) {
        failWithErrno(errno);
        return -1;
    }
    for (;;) {
        const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        int fd = -1;
        if (disposition == Disposition::Create) {
            // Counted before it exists, so that no look-up misses it.
            if (!indexAdd(directory, bucket)) {
                failWithErrno(errno ? errno : ENOMEM);
                return -1;
            }
            fd = openat(directory, fileName.c_str(), flags | O_CREAT | O_EXCL, 0600);
            if (fd < 0) {
                const int cause = errno;
                indexRemove(directory, bucket);
                if (cause == EINTR)
                    continue;
                if (cause != EEXIST) {
                    failWithErrno(cause);
                    return -1;
                }
            }
        }
        if (fd < 0) {
            fd = openat(directory, fileName.c_str(), flags);
            if (fd < 0) {
                if (errno == EINTR || (errno == ENOENT && disposition == Disposition::Create))
                    continue; // removed by its last holder in between: create it
                if (errno == ENOENT)
                    setLastError(ERROR_FILE_NOT_FOUND, ENOENT);
                else
                    failWithErrno(errno);
                return -1;
            }
        }
        struct stat info;
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
            close(fd);
            setLastError(ERROR_ACCESS_DENIED, EACCES);
            return -1;
        }
        if (lockByte(fd, F_WRLCK, MetaByte, true) != 0) {
            const int cause = errno;
            close(fd);
            failWithErrno(cause);
            return -1;
        }
        if (!entryIsFile(directory, fileName, fd)) {
            // The last holder removed it while we were opening: start again.
            close(fd);
            continue;
        }
        const bool inUse = othersHoldByte(fd, ExistenceByte);
        if (!inUse) {
            if (disposition == Disposition::OpenExisting) {
                // Left behind by holders that died: the name does not exist.
                if (unlinkat(directory, fileName.c_str(), 0) == 0)
                    indexRemove(directory, bucket);
                close(fd);
                setLastError(ERROR_FILE_NOT_FOUND, ENOENT);
                return -1;
            }
            // A new mutex: forget whatever a dead previous generation left.
            writeState(fd, StateReleased);
        }
        if (lockByte(fd, F_RDLCK, ExistenceByte, false) != 0) {
            const int cause = errno;
            close(fd);
            failWithErrno(cause);
            return -1;
        }
        if (initialOwner && !inUse) {
            if (lockByte(fd, F_WRLCK, OwnershipByte, false) != 0) {
                const int cause = errno;
                close(fd);
                failWithErrno(cause);
                return -1;
            }
            writeState(fd, StateOwned);
        }
        unlockByte(fd, MetaByte);
        *existed = inUse;
        return fd;
    }
}

// Leaves the holders of the name; the last one removes the file.
void leaveName(const std::string &fileName, unsigned bucket, int fd)
{
    const int directory = privateDirectory();
    if (directory >= 0 && lockByte(fd, F_WRLCK, MetaByte, true) == 0) {
        if (!othersHoldByte(fd, ExistenceByte) && entryIsFile(directory, fileName, fd)
            && unlinkat(directory, fileName.c_str(), 0) == 0)
            indexRemove(directory, bucket);
    }
    close(fd);
}

// Removes the files of names that no process holds any more (their last
// holders died). Files in use, or being opened or closed right now, are left.
void sweepAbandonedFiles(int directory)
{
    const int copy = dup(directory);
    DIR *listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0)
            close(copy);
        return;
    }
    rewinddir(listing);
    while (const dirent *entry = readdir(listing)) {
        const int bucket = bucketOfFileName(entry->d_name);
        if (bucket < 0)
            continue;
        const int fd = openat(directory, entry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
            && lockByte(fd, F_WRLCK, MetaByte, false) == 0 && entryIsFile(directory, entry->d_name, fd)
            && !othersHoldByte(fd, ExistenceByte) && unlinkat(directory, entry->d_name, 0) == 0)
            indexRemove(directory, unsigned(bucket));
        close(fd);
    }
    closedir(listing);
}

void sweepIfDue()
{
    const int directory = privateDirectory();
    if (directory >= 0 && indexSweepDue(directory))
        sweepAbandonedFiles(directory);
}

// Called with the registry locked: frees the object once nothing refers to it.
void destroyIfUnused(Registry &reg, MutexObject *object)
{
    if (object->handles > 0 || object->waiters > 0 || object->recursion > 0)
        return;
    if (object->fd >= 0) {
        reg.byName.erase(object->name);
        leaveName(object->fileName, object->bucket, object->fd);
    }
    delete object;
}

// The mutexes a thread owns; when the thread ends they are abandoned, as the
// system does for a thread that exits while owning a mutex.
struct OwnedByThread
{
    std::vector<MutexObject *> objects;
    ~OwnedByThread();
};

thread_local OwnedByThread ownedByThread;

OwnedByThread::~OwnedByThread()
{
    if (objects.empty())
        return;
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);
    for (MutexObject *object : objects) {
        object->recursion = 0;
        object->owner = std::thread::id();
        if (object->fd >= 0)
            unlockByte(object->fd, OwnershipByte); // the state byte stays "owned"
        else
            object->abandonedHere = true;
        destroyIfUnused(reg, object);
    }
    objects.clear();
    reg.released.notify_all();
}

Handle *newHandle(Registry &reg, MutexObject *object)
{
    auto *handle = new Handle { object };
    ++object->handles;
    reg.handles.insert(handle);
    return handle;
}

// The process's one object for a name that it has just joined.
MutexObject *registerObject(
    Registry &reg, const std::wstring &name, const std::string &fileName, unsigned bucket, int fd)
{
    auto *object = new MutexObject;
    object->name = name;
    object->fileName = fileName;
    object->bucket = bucket;
    object->fd = fd;
    reg.byName.emplace(name, object);
    return object;
}

MutexObject *objectOf(Registry &reg, HANDLE handle)
{
    auto *candidate = static_cast<Handle *>(handle);
    if (!candidate || reg.handles.find(candidate) == reg.handles.end())
        return nullptr;
    return candidate->object;
}

enum class Attempt { Recursive, Fresh, Busy, Failed };

// Tries to take one mutex for the calling thread without changing anything
// but the cross-process ownership lock, so that it can be rolled back.
Attempt tryTake(MutexObject *object, std::thread::id self)
{
    if (object->recursion > 0)
        return object->owner == self ? Attempt::Recursive : Attempt::Busy;
    if (object->fd < 0)
        return Attempt::Fresh;
    if (lockByte(object->fd, F_WRLCK, OwnershipByte, false) == 0)
        return Attempt::Fresh;
    if (errno == EAGAIN || errno == EACCES)
        return Attempt::Busy;
    return Attempt::Failed;
}

void rollBack(MutexObject *object, Attempt attempt)
{
    if (attempt == Attempt::Fresh && object->fd >= 0)
        unlockByte(object->fd, OwnershipByte);
}

// Completes a successful attempt; returns whether the mutex was abandoned.
bool commit(MutexObject *object, Attempt attempt, std::thread::id self)
{
    if (attempt == Attempt::Recursive) {
        ++object->recursion;
        return false;
    }
    bool abandoned;
    if (object->fd >= 0) {
        abandoned = readState(object->fd) == StateOwned;
        if (!abandoned)
            writeState(object->fd, StateOwned);
    } else {
        abandoned = object->abandonedHere;
        object->abandonedHere = false;
    }
    object->owner = self;
    object->recursion = 1;
    ownedByThread.objects.push_back(object);
    return abandoned;
}

} // namespace

HANDLE createMutex(bool initialOwner, const wchar_t *name)
{
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);

    if (!name || !*name) {
        auto *object = new MutexObject;
        Handle *handle = newHandle(reg, object);
        if (initialOwner)
            commit(object, Attempt::Fresh, std::this_thread::get_id());
        setLastError(ERROR_SUCCESS, 0);
        return handle;
    }

    const std::wstring key(name);
    const auto known = reg.byName.find(key);
    if (known != reg.byName.end()) {
        Handle *handle = newHandle(reg, known->second);
        setLastError(ERROR_ALREADY_EXISTS, EEXIST);
        return handle;
    }

    sweepIfDue();
    const unsigned bucket = nameBucket(key);
    const std::string fileName = fileNameFor(key, bucket);
    bool existed = false;
    const int fd = joinName(fileName, bucket, Disposition::Create, initialOwner, &existed);
    if (fd < 0)
        return nullptr;
    MutexObject *object = registerObject(reg, key, fileName, bucket, fd);
    Handle *handle = newHandle(reg, object);
    if (initialOwner && !existed) {
        // joinName took the cross-process ownership already.
        object->owner = std::this_thread::get_id();
        object->recursion = 1;
        ownedByThread.objects.push_back(object);
    }
    setLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS, existed ? EEXIST : 0);
    return handle;
}

HANDLE openMutex(const wchar_t *name)
{
    if (!name || !*name) {
        setLastError(ERROR_INVALID_PARAMETER, EINVAL);
        return nullptr;
    }
    Registry &reg = registry();
    std::lock_guard<std::mutex> locker(reg.lock);

    const std::wstring key(name);
    const auto known = reg.byName.find(key);
    if (known != reg.byName.end()) {
        Handle *handle = newHandle(reg, known->second);
        setLastError(ERROR_SUCCESS, 0);
        return handle;
    }

    const int directory = privateDirectory();
    if (directory < 0) {
        failWithErrno(errno);
        return nullptr;
    }
    sweepIfDue();
    const unsigned bucket = nameBucket(key);
    if (!indexMayContain(directory, bucket)) {
        setLastError(ERROR_FILE_NOT_FOUND, ENOENT);
        return nullptr;
    }
    const std::string fileName = fileNameFor(key, bucket);
    bool existed = false;
    const int fd = joinName(fileName, bucket, Disposition::OpenExisting, false, &existed);
    if (fd < 0)
        return nullptr;
    MutexObject *object = registerObject(reg, key, fileName, bucket, fd);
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
    auto finish = [&](DWORD result) {
        for (MutexObject *object : objects) {
            --object->waiters;
            destroyIfUnused(reg, object);
        }
        return result;
    };

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Other processes give no wake-up, so their releases are polled for with
    // short, growing pauses; releases in this process wake us at once.
    std::chrono::microseconds pause(50);
    const std::chrono::microseconds longestPause(2000);
    const std::thread::id self = std::this_thread::get_id();
    std::vector<Attempt> attempts(count);

    for (;;) {
        if (waitAll) {
            // Look first, take after: while any of them is owned elsewhere
            // none is touched, so others never see a mutex held for a moment
            // by a wait that cannot complete.
            bool all = std::none_of(objects.begin(), objects.end(), [self](const MutexObject *object) {
                if (object->recursion > 0)
                    return object->owner != self;
                return object->fd >= 0 && othersHoldByte(object->fd, OwnershipByte);
            });
            for (DWORD i = 0; all && i < count; ++i) {
                attempts[i] = tryTake(objects[i], self);
                if (attempts[i] == Attempt::Busy || attempts[i] == Attempt::Failed) {
                    const int cause = errno;
                    for (DWORD j = 0; j < i; ++j)
                        rollBack(objects[j], attempts[j]);
                    if (attempts[i] == Attempt::Failed) {
                        failWithErrno(cause);
                        return finish(WAIT_FAILED);
                    }
                    all = false;
                    break;
                }
            }
            if (all) {
                DWORD firstAbandoned = count;
                for (DWORD i = 0; i < count; ++i) {
                    if (commit(objects[i], attempts[i], self) && firstAbandoned == count)
                        firstAbandoned = i;
                }
                setLastError(ERROR_SUCCESS, 0);
                return finish(firstAbandoned < count ? WAIT_ABANDONED_0 + firstAbandoned : WAIT_OBJECT_0);
            }
        } else {
            for (DWORD i = 0; i < count; ++i) {
                const Attempt attempt = tryTake(objects[i], self);
                if (attempt == Attempt::Failed) {
                    failWithErrno(errno);
                    return finish(WAIT_FAILED);
                }
                if (attempt != Attempt::Busy) {
                    const bool abandoned = commit(objects[i], attempt, self);
                    setLastError(ERROR_SUCCESS, 0);
                    return finish(abandoned ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i);
                }
            }
        }

        if (milliseconds != INFINITE) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                setLastError(ERROR_SUCCESS, 0);
                return finish(WAIT_TIMEOUT);
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now) + std::chrono::microseconds(1);
            reg.released.wait_for(locker, std::min(pause, left));
        } else {
            reg.released.wait_for(locker, pause);
        }
        pause = std::min(pause * 2, longestPause);
    }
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
        object->owner = std::thread::id();
        if (object->fd >= 0) {
            writeState(object->fd, StateReleased);
            unlockByte(object->fd, OwnershipByte);
        }
        auto &owned = ownedByThread.objects;
        const auto entry = std::find(owned.begin(), owned.end(), object);
        if (entry != owned.end())
            owned.erase(entry);
        reg.released.notify_all();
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
    destroyIfUnused(reg, object);
    setLastError(ERROR_SUCCESS, 0);
    return true;
}

} // namespace qt_ravlin_kernel
