// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "privatedirectoryplaces_unix.h"

#include "sandboxrecord_unix.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace qt_ravlin_kernel {

std::string errorText(int cause)
{
    return std::strerror(cause);
}

bool ownedAndClosed(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

namespace {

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

// Opens a parent candidate and checks it on its descriptor; -1 with errno set
// when it cannot be opened, -2 when it is unfit.
int openParent(const std::string &path, bool followLink, bool (*fit)(const struct stat &))
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !fit(info)) {
        close(fd);
        return -2;
    }
    return fd;
}

bool fitHome(const struct stat &info)
{
    // The home may be reached through a symlink; what counts is that the
    // directory itself can only be changed by this user.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 022) == 0;
}

// Opens the directory name below the open directory above (closed here),
// without following a symlink, and checks it; -1 when it cannot be opened or
// is unfit.
int openBelow(int above, const std::string &name, bool (*fit)(const struct stat &))
{
    if (above < 0)
        return -1;
    const int fd = openat(above, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(above);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !fit(info))) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

Place candidatePlace(Candidate candidate, ParentProblems *problems)
{
    Place place;
    place.name = "qt-ravlin";
    const std::string runtime = "/run/user/" + std::to_string(geteuid());
    switch (candidate) {
    case Candidate::FlatpakApplication: {
        // Shared by every instance of the application in every layout that
        // flatpak has used, and by nothing else.
        const std::string id = flatpakApplicationId();
        if (id.empty())
            return place;
        const int above = openParent(runtime, false, fitHome);
        place.parent = openBelow(openBelow(above, "app", fitHome), id, ownedAndClosed);
        place.parentPath = runtime + "/app/" + id;
        return place;
    }
    case Candidate::Runtime:
        place.parent = openParent(runtime, false, ownedAndClosed);
        place.parentPath = runtime;
        if (place.parent < 0)
            problems->runtimeError = place.parent == -2 ? 0 : errno;
        return place;
    case Candidate::Snap: {
        const std::string name = snapInstanceName();
        if (name.empty())
            return place;
        place.parentPath = runtime + "/snap." + name;
        place.parent = openParent(place.parentPath, false, ownedAndClosed);
        return place;
    }
    case Candidate::Home:
        break;
    }
    const std::string home = homeDirectory(&problems->home);
    if (home.empty())
        return place;
    place.parent = openParent(home, true, fitHome);
    if (place.parent == -1)
        problems->home = "home directory " + home + ": " + errorText(errno);
    else if (place.parent == -2)
        problems->home = "home directory " + home + " is not a directory of this user closed to writing by others";
    place.parentPath = home.back() == '/' ? home.substr(0, home.size() - 1) : home;
    place.name = ".qt-ravlin-" + hostPart();
    return place;
}

std::string parentProblem(const ParentProblems &problems)
{
    const std::string runtime = "/run/user/" + std::to_string(geteuid());
    const int cause = problems.runtimeError;
    const std::string runtimeProblem = cause <= 0 || cause == ELOOP || cause == ENOTDIR
        ? runtime + " is not a directory of this user closed to others"
        : runtime + ": " + errorText(cause);
    return "no private directory is safe to use: " + runtimeProblem + ", and the " + problems.home;
}

Place testingPlace(const std::string &path)
{
    Place place;
    const std::size_t slash = path.rfind('/');
    place.parentPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    place.parent = open(place.parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (slash == 0)
        place.parentPath.clear();
    return place;
}

} // namespace qt_ravlin_kernel
