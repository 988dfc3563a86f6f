// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "nameindex_unix.h"

#include "bytelock_unix.h"
#include "privatedirectory_unix.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {

constexpr std::uint32_t IndexMagic = 0x51524931; // layout version 1
constexpr std::size_t HeaderWords = 16;
constexpr std::size_t IndexSize = (HeaderWords + NameBucketCount) * sizeof(std::uint32_t);

// Counts the mutex files already in the directory into a new index.
void countExistingFiles(int directory, std::uint32_t *buckets)
{
    const int copy = dup(directory);
    if (copy < 0)
        return;
    DIR *listing = fdopendir(copy);
    if (!listing) {
        close(copy);
        return;
    }
    rewinddir(listing);
    while (const dirent *entry = readdir(listing)) {
        const int bucket = bucketOfFileName(entry->d_name);
        if (bucket >= 0)
            ++buckets[bucket];
    }
    closedir(listing);
}

std::uint32_t *mapIndex(int directory)
{
    const int fd
        = openOwnFile(directory, NameIndexFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return nullptr;
    std::uint32_t *words = nullptr;
    struct stat info;
    // A process that holds the header and does not go on (stopped, hung)
    // leaves this process without an index until a later call succeeds.
    const bool locked = lockByteWithinBound(fd, F_WRLCK, NameIndexLockByte);
    if (locked && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && (info.st_size >= off_t(IndexSize) || ftruncate(fd, off_t(IndexSize)) == 0)) {
        void *mapping = mmap(nullptr, IndexSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapping != MAP_FAILED) {
            words = static_cast<std::uint32_t *>(mapping);
            if (__atomic_load_n(&words[0], __ATOMIC_ACQUIRE) != IndexMagic) {
                std::memset(words + HeaderWords, 0, NameBucketCount * sizeof(std::uint32_t));
                countExistingFiles(directory, words + HeaderWords);
                __atomic_store_n(&words[0], IndexMagic, __ATOMIC_RELEASE);
            }
        }
    }
    // Unlocked explicitly: the mapping keeps the open file description (and
    // with it the lock) alive after the descriptor is closed.
    const int cause = errno;
    if (locked)
        unlockByte(fd, NameIndexLockByte);
    close(fd);
    errno = cause;
    return words;
}

constexpr std::size_t LastSweepWord = 1;
constexpr std::uint32_t SweepInterval = 30; // seconds

std::uint32_t *header = nullptr;
std::atomic<std::uint32_t *> mappedBuckets { nullptr };

std::uint32_t *buckets(int directory)
{
    if (std::uint32_t *mapped = mappedBuckets.load(std::memory_order_acquire))
        return mapped;
    // Retried until it works, so that a passing shortage does not leave the
    // process without an index for good.
    static std::mutex guard;
    std::lock_guard<std::mutex> locker(guard);
    if (!mappedBuckets.load(std::memory_order_relaxed)) {
        if (std::uint32_t *words = mapIndex(directory)) {
            header = words;
            mappedBuckets.store(words + HeaderWords, std::memory_order_release);
        }
    }
    return mappedBuckets.load(std::memory_order_relaxed);
}

} // namespace

unsigned nameBucket(const std::wstring &name)
{
    // Multiply and shift over two characters at a time, in two independent
    // lanes so that the processor works on both at once, and a final mix:
    // cheap, and the same in every process.
    constexpr std::uint64_t multiplierA = 0xff51afd7ed558ccdull;
    constexpr std::uint64_t multiplierB = 0xc4ceb9fe1a85ec53ull;
    constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;
    auto pair = [&name](std::size_t i) {
        return std::uint64_t(std::uint32_t(name[i])) | std::uint64_t(std::uint32_t(name[i + 1])) << 32;
    };
    const std::size_t size = name.size();
    std::uint64_t a = golden ^ size;
    std::uint64_t b = multiplierA;
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        a = (a ^ pair(i)) * multiplierA;
        b = (b ^ pair(i + 2)) * multiplierB;
        a ^= a >> 29;
        b ^= b >> 29;
    }
    for (; i < size; ++i) {
        a = (a ^ std::uint32_t(name[i])) * multiplierA;
        a ^= a >> 29;
    }
    std::uint64_t hash = a ^ (b * golden);
    hash ^= hash >> 32;
    hash *= golden;
    hash ^= hash >> 29;
    return unsigned(hash % NameBucketCount);
}

bool indexMayContain(int directory, unsigned bucket)
{
    std::uint32_t *counts = buckets(directory);
    return !counts || __atomic_load_n(&counts[bucket], __ATOMIC_ACQUIRE) != 0;
}

bool indexAdd(int directory, unsigned bucket)
{
    std::uint32_t *counts = buckets(directory);
    if (!counts)
        return false;
    __atomic_fetch_add(&counts[bucket], 1u, __ATOMIC_ACQ_REL);
    return true;
}

void indexRemove(int directory, unsigned bucket)
{
    std::uint32_t *counts = buckets(directory);
    if (!counts)
        return;
    std::uint32_t value = __atomic_load_n(&counts[bucket], __ATOMIC_ACQUIRE);
    while (value > 0
        && !__atomic_compare_exchange_n(
            &counts[bucket], &value, value - 1, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) { }
}

bool indexSweepDue(int directory)
{
    static std::atomic<bool> done { false };
    if (done.load(std::memory_order_relaxed) || done.exchange(true) || !buckets(directory))
        return false;
    const std::uint32_t now = std::uint32_t(std::time(nullptr));
    std::uint32_t last = __atomic_load_n(&header[LastSweepWord], __ATOMIC_ACQUIRE);
    // A clock that went back counts as due.
    if (last <= now && now - last < SweepInterval)
        return false;
    return __atomic_compare_exchange_n(&header[LastSweepWord], &last, now, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

int bucketOfFileName(const char *fileName)
{
    const std::size_t prefix = sizeof(MutexFilePrefix) - 1;
    if (std::strncmp(fileName, MutexFilePrefix, prefix) != 0 || std::strlen(fileName) != prefix + 3 + 1 + 64
        || fileName[prefix + 3] != '-')
        return -1;
    for (std::size_t i = prefix; i < prefix + 3 + 1 + 64; ++i) {
        const char c = fileName[i];
        if (i != prefix + 3 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return -1;
    }
    const int bucket = int(std::strtol(std::string(fileName + prefix, 3).c_str(), nullptr, 16));
    return bucket < int(NameBucketCount) ? bucket : -1;
}

} // namespace qt_ravlin_kernel
