#include "privatedirectory_unix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {

bool isPrivateDirectory(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string directoryPath()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        struct stat info;
        if (lstat(runtime, &info) == 0 && isPrivateDirectory(info))
            return std::string(runtime) + "/qt-ravlin";
    }
    return "/tmp/qt-ravlin-" + std::to_string(geteuid());
}

} // namespace

int privateDirectory()
{
    static std::mutex guard;
    static int directory = -1;
    static bool complained = false;

    std::lock_guard<std::mutex> locker(guard);
    if (directory >= 0)
        return directory;

    const std::string path = directoryPath();
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;

    // Opened without following a symlink and checked on the descriptor, so
    // nothing can be swapped in between the check and the use.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    const bool usable = fd >= 0 && fstat(fd, &info) == 0 && isPrivateDirectory(info);
    if (!usable) {
        const int cause = fd >= 0 ? EACCES : (errno == ELOOP || errno == ENOTDIR ? EACCES : errno);
        if (fd >= 0)
            close(fd);
        if (!complained) {
            complained = true;
            std::fprintf(stderr,
                "qt_ravlin: refusing to keep named mutexes in %s: it must be a directory (not a symlink) owned by "
                "this user and closed to others\n",
                path.c_str());
        }
        errno = cause;
        return -1;
    }
    // A shared BSD lock on the directory asks the temporary-file cleaners to
    // leave it and its files alone while a process uses it.
    flock(fd, LOCK_SH | LOCK_NB);
    directory = fd;
    return directory;
}

} // namespace qt_ravlin_kernel
