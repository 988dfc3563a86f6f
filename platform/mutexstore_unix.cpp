// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Named mutexes kept as files in the per-user private directory.
//
// Every named mutex is a small file named by the SHA-256 of the mutex name
// (so any name is safe: no separators, no traversal, no length limit) and the
// name's bucket in the shared name index (nameindex_unix.h, which gives the
// exact form). Files of holders that died are removed by the next look-up of
// the name or by a periodic sweep.
//
// Byte locks (bytelock_unix.h) on that file carry the shared state:
//
// - byte 0, existence: every process with a handle to the mutex holds a read
//   lock. The name exists exactly while someone holds it; a file without
//   such a lock is dead: a new mutex of the name starts afresh in it, or in
//   a new file while a process that left still holds its ownership lock.
// - byte 1, ownership: the owning process holds a write lock.
// - byte 2, state: 1 while owned, written back to 0 by a proper release. An
//   acquirer that finds 1 knows the previous owner went away without
//   releasing: the mutex was abandoned.
// - byte 3, meta: a write lock serialises the join and leave decisions of
//   all processes on this name, so that a file is only removed by the last
//   holder and never under a process that is just joining it.

#include "mutexstore_unix.h"

#include "bytelock_unix.h"
#include "lasterror_unix.h"
#include "nameindex_unix.h"
#include "privatedirectory_unix.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {

constexpr unsigned char StateReleased = 0;
constexpr unsigned char StateOwned = 1;

const char HexDigits[] = "0123456789abcdef";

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
bool entryIsFile(int directory, const char *fileName, int fd)
{
    struct stat entry, file;
    if (fstatat(directory, fileName, &entry, AT_SYMLINK_NOFOLLOW) != 0 || fstat(fd, &file) != 0)
        return false;
    return entry.st_dev == file.st_dev && entry.st_ino == file.st_ino;
}

bool isOwnRegularFile(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

std::string fileNameFor(const std::wstring &name, unsigned bucket)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(name.data()), int(name.size() * sizeof(wchar_t)));
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    std::string fileName = MutexFilePrefix;
    fileName += HexDigits[(bucket >> 8) & 15];
    fileName += HexDigits[(bucket >> 4) & 15];
    fileName += HexDigits[bucket & 15];
    fileName += '-';
    fileName += digest.toHex().constData();
    return fileName;
}

// Removes a dead file (no holder left) whose meta lock is held.
void removeDeadFile(int directory, const char *fileName, unsigned bucket)
{
    if (unlinkat(directory, fileName, 0) == 0)
        indexRemove(directory, bucket);
}

// Removes the files of names that no process holds any more (their last
// holders died). Files in use, or being joined or left right now, are left.
void sweepDeadFiles(int directory)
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
        const int fd = openOwnFile(directory, entry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd < 0)
            continue;
        if (isOwnRegularFile(fd) && lockByte(fd, F_WRLCK, MetaByte) && entryIsFile(directory, entry->d_name, fd)
            && !othersLockByte(fd, ExistenceByte))
            removeDeadFile(directory, entry->d_name, unsigned(bucket));
        close(fd);
    }
    closedir(listing);
}

// Opens the name's file, creating it with CreateOrOpen; -1 with the last
// error set on failure. Sets *created when this call made the file.
int openFile(
    int directory, const std::string &fileName, unsigned bucket, MutexFile::Disposition disposition, bool *created)
{
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    for (;;) {
        *created = false;
        if (disposition == MutexFile::Disposition::CreateOrOpen) {
            // Counted before it exists, so that no look-up misses it.
            if (!indexAdd(directory, bucket)) {
                failWithErrno(errno ? errno : ENOMEM);
                return -1;
            }
            const int fd = openat(directory, fileName.c_str(), flags | O_CREAT | O_EXCL, 0600);
            if (fd >= 0) {
                // Whatever the umask: the other processes of the user open it too.
                fchmod(fd, 0600);
                *created = true;
                return fd;
            }
            const int cause = errno;
            indexRemove(directory, bucket);
            if (cause == EINTR)
                continue;
            if (cause != EEXIST) {
                failWithErrno(cause);
                return -1;
            }
        }
        const int fd = openOwnFile(directory, fileName.c_str(), flags, 0600);
        if (fd >= 0)
            return fd;
        if (errno == EINTR || (errno == ENOENT && disposition == MutexFile::Disposition::CreateOrOpen))
            continue; // removed by its last holder in between: create it
        failWithErrno(errno);
        return -1;
    }
}

} // namespace

MutexFile::MutexFile(int fd, std::string fileName, unsigned bucket)
    : m_fd(fd)
    , m_fileName(std::move(fileName))
    , m_bucket(bucket)
{
}

MutexFile::~MutexFile()
{
    close(m_fd);
}

MutexFile *MutexFile::join(const std::wstring &name, Disposition disposition, bool takeOwnership, bool *existed)
{
    const int directory = privateDirectory();
    if (directory < 0) {
        failWithErrno(errno);
        return nullptr;
    }
    if (indexSweepDue(directory))
        sweepDeadFiles(directory);
    const unsigned bucket = nameBucket(name);
    if (disposition == Disposition::OpenExisting && !indexMayContain(directory, bucket)) {
        setLastError(ERROR_FILE_NOT_FOUND, ENOENT);
        return nullptr;
    }
    const std::string fileName = fileNameFor(name, bucket);
    for (;;) {
        bool created = false;
        const int fd = openFile(directory, fileName, bucket, disposition, &created);
        if (fd < 0)
            return nullptr;
        if (!isOwnRegularFile(fd)) {
            close(fd);
            setLastError(ERROR_ACCESS_DENIED, EACCES);
            return nullptr;
        }
        if (!lockByteWithinBound(fd, F_WRLCK, MetaByte)) {
            const int cause = errno;
            close(fd);
            failWithErrno(cause);
            return nullptr;
        }
        if (!entryIsFile(directory, fileName.c_str(), fd)) {
            // Removed while we were opening it: start again.
            close(fd);
            continue;
        }
        const bool inUse = othersLockByte(fd, ExistenceByte);
        if (!inUse && !created) {
            // Left by holders that died, or by one that left while owning:
            // that mutex is gone, whatever its bytes say.
            if (disposition == Disposition::OpenExisting || othersLockByte(fd, OwnershipByte)) {
                removeDeadFile(directory, fileName.c_str(), bucket);
                close(fd);
                if (disposition == Disposition::OpenExisting) {
                    setLastError(ERROR_FILE_NOT_FOUND, ENOENT);
                    return nullptr;
                }
                continue;
            }
            // Nobody holds anything on it: a new mutex may start in it.
            writeState(fd, StateReleased);
        }
        // Only read locks are ever taken on the existence byte, and a new
        // file is not owned by anyone, so neither lock can be refused.
        if (!lockByte(fd, F_RDLCK, ExistenceByte)
            || (takeOwnership && !inUse && !lockByte(fd, F_WRLCK, OwnershipByte))) {
            const int cause = errno;
            close(fd);
            failWithErrno(cause);
            return nullptr;
        }
        if (takeOwnership && !inUse)
            writeState(fd, StateOwned);
        unlockByte(fd, MetaByte);
        *existed = inUse;
        return new MutexFile(fd, fileName, bucket);
    }
}

bool MutexFile::leave()
{
    const int directory = privateDirectory();
    // Without the meta lock nothing is removed: a dead file is harmless and
    // goes with the next look-up or sweep.
    const bool locked = directory >= 0 && lockByteWithinBound(m_fd, F_WRLCK, MetaByte);
    unlockByte(m_fd, ExistenceByte);
    const bool othersHold = othersLockByte(m_fd, ExistenceByte);
    if (locked) {
        if (!othersHold && entryIsFile(directory, m_fileName.c_str(), m_fd))
            removeDeadFile(directory, m_fileName.c_str(), m_bucket);
        unlockByte(m_fd, MetaByte);
    }
    return othersHold;
}

bool MutexFile::rejoin()
{
    const int directory = privateDirectory();
    if (directory < 0 || !lockByteWithinBound(m_fd, F_WRLCK, MetaByte))
        return false;
    const bool alive = entryIsFile(directory, m_fileName.c_str(), m_fd) && othersLockByte(m_fd, ExistenceByte)
        && lockByte(m_fd, F_RDLCK, ExistenceByte);
    unlockByte(m_fd, MetaByte);
    return alive;
}

MutexFile::Take MutexFile::tryTake()
{
    if (lockByte(m_fd, F_WRLCK, OwnershipByte))
        return Take::Taken;
    return errno == EAGAIN || errno == EACCES ? Take::Busy : Take::Failed;
}

bool MutexFile::ownedElsewhere() const
{
    return othersLockByte(m_fd, OwnershipByte);
}

bool MutexFile::markOwned()
{
    const bool abandoned = readState(m_fd) == StateOwned;
    if (!abandoned)
        writeState(m_fd, StateOwned);
    return abandoned;
}

void MutexFile::release()
{
    writeState(m_fd, StateReleased);
    unlockByte(m_fd, OwnershipByte);
}

void MutexFile::dropOwnership()
{
    unlockByte(m_fd, OwnershipByte);
}

std::string mutexFileName(const std::wstring &name)
{
    return fileNameFor(name, nameBucket(name));
}

} // namespace qt_ravlin_kernel
