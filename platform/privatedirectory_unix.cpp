// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "privatedirectory_unix.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qt_ravlin_kernel {

namespace {

struct Choice
{
    std::mutex guard;
    std::string testingPath;
    std::string path;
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

std::string errorText(int cause)
{
    return std::strerror(cause);
}

bool ownedAndClosed(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string hostPart()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string part;
    for (const char *c = name; *c; ++c) {
        const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '.'
            || *c == '-' || *c == '_';
        part += kept ? *c : '_';
    }
    return part;
}

// The home directory of the effective user from the password database; empty
// with problem set when there is none.
std::string homeDirectory(std::string *problem)
{
    const uid_t uid = geteuid();
    std::vector<char> buffer(4096);
    struct passwd entry;
    struct passwd *found = nullptr;
    int result;
    while ((result = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE
        && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (result != 0 || !found) {
        *problem = "user " + std::to_string(uid) + " has no entry in the password database";
        return std::string();
    }
    if (!found->pw_dir || found->pw_dir[0] != '/') {
        *problem = "user " + std::to_string(uid) + " has no absolute home directory";
        return std::string();
    }
    return found->pw_dir;
}

// The directory to use, from the user id alone; empty with problem set when
// neither candidate is fit.
std::string chosenPath(std::string *problem)
{
    const std::string runtime = "/run/user/" + std::to_string(geteuid());
    struct stat info;
    const bool exists = lstat(runtime.c_str(), &info) == 0;
    if (exists && ownedAndClosed(info))
        return runtime + "/qt-ravlin";
    const std::string runtimeProblem
        = exists ? runtime + " is not a directory of this user closed to others" : runtime + ": " + errorText(errno);

    std::string homeProblem;
    const std::string home = homeDirectory(&homeProblem);
    if (!home.empty()) {
        // The home may be reached through a symlink; what counts is that the
        // directory itself can only be changed by this user.
        if (stat(home.c_str(), &info) != 0)
            homeProblem = "home directory " + home + ": " + errorText(errno);
        else if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 022) != 0)
            homeProblem = "home directory " + home + " is not a directory of this user closed to writing by others";
        else
            return home + (home.back() == '/' ? "" : "/") + ".qt-ravlin-" + hostPart();
    }
    *problem = "no private directory is safe to use: " + runtimeProblem + ", and the " + homeProblem;
    return std::string();
}

// Called with the guard held.
int openChoice(Choice &state)
{
    if (state.fd >= 0)
        return state.fd;

    const std::string path = state.testingPath.empty() ? chosenPath(&state.problem) : state.testingPath;
    if (path.empty()) {
        errno = EACCES;
        return -1;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        const int cause = errno;
        state.problem = "cannot create the private directory " + path + ": " + errorText(cause);
        errno = cause;
        return -1;
    }
    // Opened without following a symlink and checked on the descriptor, so
    // nothing can be swapped in between the check and the use.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !ownedAndClosed(info)) {
        const int cause = fd >= 0 || errno == ELOOP || errno == ENOTDIR ? EACCES : errno;
        if (fd >= 0)
            close(fd);
        state.problem = "the private directory " + path
            + " is not a directory (not a symlink) owned by this user and closed to others";
        errno = cause;
        return -1;
    }
    state.path = path;
    state.fd = fd;
    state.problem.clear();
    return fd;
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
    const int fd = openat(directory, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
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
