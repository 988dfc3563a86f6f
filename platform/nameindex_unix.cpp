#include "nameindex_unix.h"

#include "bytelock_unix.h"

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
// The first byte of the index file is locked while the index is set up.
constexpr off_t HeaderByte = 0;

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
    const int fd = openat(directory, NameIndexFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return nullptr;
    std::uint32_t *words = nullptr;
    struct stat info;
    // A process that holds the header and does not go on (stopped, hung)
    // leaves this process without an index until a later call succeeds.
    const bool locked = lockByteWithinBound(fd, F_WRLCK, HeaderByte);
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
        unlockByte(fd, HeaderByte);
    close(fd);
    errno = cause;
    return words;
}

constexpr std::size_t LastSweepWord = 1;
constexpr std::uint32_t SweepInterval = 30; // seconds

std::uint32_t *header = nullptr;

std::uint32_t *buckets(int directory)
{
    // Retried until it works, so that a passing shortage does not leave the
    // process without an index for good.
    static std::mutex guard;
    static std::uint32_t *mapped = nullptr;
    std::lock_guard<std::mutex> locker(guard);
    if (!mapped) {
        if (std::uint32_t *words = mapIndex(directory)) {
            header = words;
            mapped = words + HeaderWords;
        }
    }
    return mapped;
}

} // namespace

unsigned nameBucket(const std::wstring &name)
{
    // FNV-1a style over whole characters, with a final mix: cheap and the
    // same in every process.
    std::uint64_t hash = 14695981039346656037ull;
    for (wchar_t character : name) {
        hash ^= std::uint32_t(character);
        hash *= 1099511628211ull;
    }
    hash ^= hash >> 32;
    hash *= 0x9e3779b97f4a7c15ull;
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
    if (done.exchange(true) || !buckets(directory))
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
