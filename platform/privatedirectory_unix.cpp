// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "privatedirectory_unix.h"

#include "privatedirectoryplaces_unix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {

struct Choice
{
    std::mutex guard;
    std::string testingPath;
    std::string path;
    // Found when first asked for: a launch that connects by the plain path
    // never needs the short one.
    std::optional<std::string> shortPath;
    std::optional<std::string> unalterablePath;
    int fd = -1;
    std::string problem;
};

// Never destroyed: other static objects may still use the directory while the
// process ends.
Choice &choice()
{
    static Choice *instance = new Choice;
    return *instance;
}

// Whether nobody but this user and root can change what the entry below the
// directory above names: above is theirs and closed to writing by others, or
// sticky (only an entry's owner may move it) with an entry of theirs.
bool entryUnalterable(const struct stat &above, const struct stat &entry)
{
    const uid_t user = geteuid();
    const auto trusted = [user](uid_t owner) { return owner == 0 || owner == user; };
    if (!S_ISDIR(above.st_mode) || !trusted(above.st_uid))
        return false;
    return (above.st_mode & 022) == 0 || ((above.st_mode & S_ISVTX) && trusted(entry.st_uid));
}

// The canonical path of the directory open on fd (found at path) when no one
// but this user and root can make it name anything else: then connecting by
// it reaches what the descriptor reaches, without the descriptor's detour
// through /proc. Empty when any directory on the way could be changed by
// someone else (POSIX ACLs included: their mask shows in the group bits), or
// when the path and the descriptor no longer agree. Without /proc the
// canonical form of path is checked instead: whatever it names, the walk
// below must find the descriptor's directory at its end.
std::string unalterablePathOf(int fd, const std::string &knownPath)
{
    char buffer[4096];
    const std::string viaDescriptor = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(viaDescriptor.c_str(), buffer, sizeof buffer);
    std::string path;
    if (length > 0 && size_t(length) < sizeof buffer) {
        path.assign(buffer, size_t(length));
    } else if (char *resolved = realpath(knownPath.c_str(), nullptr)) {
        path = resolved;
        free(resolved);
    }
    if (path.size() < 2 || path[0] != '/')
        return std::string();
    struct stat above;
    if (lstat("/", &above) != 0)
        return std::string();
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        struct stat entry;
        if (lstat(path.substr(0, end).c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode)
            || !entryUnalterable(above, entry))
            return std::string();
        above = entry;
        if (end == std::string::npos)
            break;
    }
    struct stat directory;
    if (fstat(fd, &directory) != 0 || directory.st_dev != above.st_dev || directory.st_ino != above.st_ino)
        return std::string();
    return path;
}

// The shortest safe way to name the directory open on fd: through the
// descriptor, else by a path nobody else can alter, else none.
std::string shortPathOf(int fd, const std::string &path)
{
    const std::string viaDescriptor = "/proc/self/fd/" + std::to_string(fd);
    struct stat link, directory;
    if (stat(viaDescriptor.c_str(), &link) == 0 && fstat(fd, &directory) == 0 && link.st_dev == directory.st_dev
        && link.st_ino == directory.st_ino)
        return viaDescriptor;
    return unalterablePathOf(fd, path);
}

// What making and opening the directory in a candidate's parent gave.
struct Opened
{
    int fd = -1;
    int error = 0;
    // The candidate cannot be written here (a read-only mount, a sandbox's
    // confinement): the next one may.
    bool tryNext = false;
    std::string path;
    std::string problem;
};

// Makes (if needed), opens and checks the directory; closes the parent.
Opened makeAndOpen(const Place &place)
{
    Opened result;
    result.path = place.parentPath + '/' + place.name;
    const char *name = place.name.c_str();
    if (mkdirat(place.parent, name, 0700) != 0 && errno != EEXIST) {
        result.error = errno;
        close(place.parent);
        result.tryNext = result.error == EROFS || result.error == EACCES;
        result.problem = "cannot create the private directory " + result.path + ": " + errorText(result.error);
        return result;
    }
    // The umask of this process, or of an earlier one, may have taken the
    // user's own access away: given back to a directory that is ours and
    // closed to others, never to anything else.
    struct stat info;
    const bool ours = fstatat(place.parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && ownedAndClosed(info);
    if (ours && (info.st_mode & 0700) != 0700 && fchmodat(place.parent, name, 0700, 0) != 0) {
        // Left as it is: the check below reports the directory as unfit.
    }
    // Opened without following a symlink and checked on the descriptor, so
    // nothing can be swapped in between the check and the use.
    const int fd = openat(place.parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int openError = errno;
    close(place.parent);
    if (fd < 0 && ours && (openError == EACCES || openError == EROFS)) {
        // Ours, yet the confinement keeps us out.
        result.error = openError;
        result.tryNext = true;
        result.problem = "cannot open the private directory " + result.path + ": " + errorText(openError);
        return result;
    }
    if (fd < 0 || fstat(fd, &info) != 0 || !ownedAndClosed(info) || (info.st_mode & 0700) != 0700) {
        result.error = fd >= 0 || openError == ELOOP || openError == ENOTDIR ? EACCES : openError;
        if (fd >= 0)
            close(fd);
        result.problem = "the private directory " + result.path
            + " is not a directory (not a symlink) owned by this user and closed to others";
        return result;
    }
    // One made earlier (by the host, where a sandbox sees its parent
    // read-only) may exist where nothing can be made any more.
    if (faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0 && (errno == EROFS || errno == EACCES)) {
        result.error = errno;
        close(fd);
        result.tryNext = true;
        result.problem = "cannot write to the private directory " + result.path + ": " + errorText(result.error);
        return result;
    }
    result.fd = fd;
    return result;
}

// Called with the guard held.
int openChoice(Choice &state)
{
    if (state.fd >= 0)
        return state.fd;

    Opened opened;
    if (!state.testingPath.empty()) {
        const Place place = testingPlace(state.testingPath);
        if (place.parent < 0) {
            state.problem = "cannot open " + place.parentPath + ": " + errorText(errno);
            errno = EACCES;
            return -1;
        }
        opened = makeAndOpen(place);
    } else {
        ParentProblems parents;
        std::string unwritable;
        bool homeTried = false;
        for (const Candidate candidate : candidates) {
            const Place place = candidatePlace(candidate, &parents);
            homeTried = homeTried || (candidate == Candidate::Home && place.parent >= 0);
            if (place.parent < 0)
                continue;
            opened = makeAndOpen(place);
            if (opened.fd >= 0 || !opened.tryNext)
                break;
            unwritable += (unwritable.empty() ? "" : "; ") + opened.problem;
        }
        if (opened.fd < 0 && opened.problem.empty()) {
            // No candidate had a parent fit to hold it.
            state.problem = parentProblem(parents);
            errno = EACCES;
            return -1;
        }
        if (opened.fd < 0 && opened.tryNext) {
            // Every candidate that could hold it refused to be written.
            state.problem = homeTried || parents.home.empty() ? unwritable : unwritable + "; the " + parents.home;
            errno = opened.error;
            return -1;
        }
    }
    if (opened.fd < 0) {
        state.problem = opened.problem;
        errno = opened.error;
        return -1;
    }
    state.path = opened.path;
    state.fd = opened.fd;
    state.problem.clear();
    return opened.fd;
}

} // namespace

int privateDirectory()
{
    Choice &state = choice();
    std::lock_guard<std::mutex> locker(state.guard);
    return openChoice(state);
}

std::string privateDirectoryPath(std::string *problem)
{
    Choice &state = choice();
    std::lock_guard<std::mutex> locker(state.guard);
    if (openChoice(state) >= 0)
        return state.path;
    if (problem)
        *problem = state.problem;
    return std::string();
}

namespace {

// The answer kept in the field, worked out from the open directory on the
// first call.
std::string foundOnce(std::optional<std::string> Choice::*answer, std::string (*find)(const Choice &))
{
    Choice &state = choice();
    std::lock_guard<std::mutex> locker(state.guard);
    if (openChoice(state) < 0)
        return std::string();
    std::optional<std::string> &known = state.*answer;
    if (!known)
        known = find(state);
    return *known;
}

} // namespace

std::string privateDirectoryShortPath()
{
    return foundOnce(&Choice::shortPath, [](const Choice &state) { return shortPathOf(state.fd, state.path); });
}

std::string privateDirectoryUnalterablePath()
{
    return foundOnce(
        &Choice::unalterablePath, [](const Choice &state) { return unalterablePathOf(state.fd, state.path); });
}

int openOwnFile(int directory, const char *name, int flags, mode_t mode)
{
    flags |= O_NOFOLLOW;
    int fd = openat(directory, name, flags | ((flags & O_CREAT) ? O_EXCL : 0), mode);
    if (fd >= 0) {
        // Created here: the umask has no say in the mode.
        fchmod(fd, mode);
        return fd;
    }
    if ((flags & O_CREAT) && errno != EEXIST)
        return -1;
    fd = openat(directory, name, flags & ~O_CREAT);
    if (fd >= 0 || errno != EACCES)
        return fd;
    // Ours but left without the user's own access: repaired, unless it is
    // anything but a regular file of this user.
    struct stat info;
    if (fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()
        || fchmodat(directory, name, (info.st_mode & 07777) | 0600, 0) != 0) {
        errno = EACCES;
        return -1;
    }
    return openat(directory, name, flags & ~O_CREAT);
}

bool preparePrivateFile(const std::string &name, dev_t *device, ino_t *inode, std::string *problem)
{
    Choice &state = choice();
    std::lock_guard<std::mutex> locker(state.guard);
    const int directory = openChoice(state);
    if (directory < 0) {
        *problem = state.problem;
        return false;
    }
    const std::string path = state.path + '/' + name;
    // O_NONBLOCK: a FIFO planted under the name must not block the open.
    const int fd = openOwnFile(directory, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        *problem = "cannot open " + path + ": " + errorText(errno);
        return false;
    }
    struct stat info;
    const bool fit = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    close(fd);
    if (!fit) {
        *problem = path + " is not a regular file of this user";
        return false;
    }
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

void usePrivateDirectoryForTesting(const std::string &path)
{
    Choice &state = choice();
    std::lock_guard<std::mutex> locker(state.guard);
    state.testingPath = path;
}

} // namespace qt_ravlin_kernel
