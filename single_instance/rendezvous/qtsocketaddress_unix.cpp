// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtsocketaddress_unix_p.h"

#include "privatedirectory_unix.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace QtLP_Private {

// Turns a socket name into an AF_UNIX address in the private directory, or, where no path can be
// used, makes the call on the bare name from a short-lived thread working inside that directory.
// That thread gets its input and hands back its result through one DirectoryCall on the caller's
// stack. The reachability check tries the same routes in advance, running the thread without a
// call. Failures of the thread route reach the caller through errno.
bool socketAddressIn(const std::string &directory, const QByteArray &name, sockaddr_un *address, socklen_t *size)
{
    const std::string path = directory + '/' + name.constData();
    // The terminating NUL must fit too: with Linux's 108-byte sun_path, a path of 107 bytes passes
    // and one of 108 is refused.
    if (directory.empty() || name.isEmpty() || path.size() >= sizeof address->sun_path)
        return false;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    *size = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

bool socketAddress(const QByteArray &name, sockaddr_un *address, socklen_t *size)
{
    return socketAddressIn(qt_ravlin_kernel::privateDirectoryShortPath(), name, address, size);
}

namespace {

struct DirectoryCall
{
    int (*call)(int, const sockaddr *, socklen_t) = nullptr;
    int socket = -1;
    int directory = -1;
    sockaddr_un address {};
    socklen_t size = 0;
    int result = -1;
    // errno belongs to each thread, so the worker stores its value here for the caller's thread to
    // restore.
    int cause = 0;
};

void *callFromDirectory(void *data)
{
    auto *work = static_cast<DirectoryCall *>(data);
#ifdef __linux__
    // The working directory becomes this thread's own before it changes.
    if (unshare(CLONE_FS) != 0 || fchdir(work->directory) != 0) {
        // Leaves result at -1, so the socket call is never made from the wrong directory.
        work->cause = errno;
        return nullptr;
    }
    // Reaching this point already proves that the thread can enter the directory.
    if (!work->call) {
        work->result = 0;
        return nullptr;
    }
    do {
        work->result = work->call(work->socket, reinterpret_cast<const sockaddr *>(&work->address), work->size);
    } while (work->result != 0 && errno == EINTR);
    work->cause = work->result == 0 ? 0 : errno;
#else
    work->cause = ENOSYS;
#endif
    return nullptr;
}

// Runs the call in a thread of its own; a null call only tries whether the
// thread can have the directory as its working directory.
int runInPrivateDirectory(DirectoryCall &work)
{
    work.directory = qt_ravlin_kernel::privateDirectory();
    if (work.directory < 0)
        return -1;
    pthread_t thread;
    const int started = pthread_create(&thread, nullptr, callFromDirectory, &work);
    if (started != 0) {
        // pthread_create returns its error number instead of setting errno.
        errno = started;
        return -1;
    }
    // The worker writes into work, which must outlive it, so the join has to come before any
    // return.
    pthread_join(thread, nullptr);
    errno = work.cause;
    return work.result;
}

} // namespace

int callInPrivateDirectory(int (*call)(int, const sockaddr *, socklen_t), int socket, const QByteArray &name)
{
    DirectoryCall work;
    work.call = call;
    work.socket = socket;
    // The bare name resolves in the working directory and nowhere else.
    const size_t length = size_t(name.size());
    if (name.isEmpty() || name.contains('/') || length >= sizeof work.address.sun_path) {
        errno = EINVAL;
        return -1;
    }
    work.address.sun_family = AF_UNIX;
    // The length check above leaves room for the NUL that QByteArray keeps after its data.
    std::memcpy(work.address.sun_path, name.constData(), length + 1);
    work.size = socklen_t(offsetof(sockaddr_un, sun_path) + length + 1);
    return runInPrivateDirectory(work);
}

bool privateSocketsReachable(const QString &directory, QString *problem)
{
    // In this order: a launch needs the unalterable path anyway.
    if (!qt_ravlin_kernel::privateDirectoryUnalterablePath().empty()
        || !qt_ravlin_kernel::privateDirectoryShortPath().empty())
        return true;
    DirectoryCall trial;
    if (runInPrivateDirectory(trial) == 0)
        return true;
    *problem = QStringLiteral("no safe way leads to the sockets in ") + directory
        + QStringLiteral(": /proc/self/fd does not lead to the directory's descriptor, another user may change what "
                         "its path names, and no thread can work in it (")
        + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')');
    return false;
}

} // namespace QtLP_Private
