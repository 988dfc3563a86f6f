// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtrendezvous_p.h"

#include "privatedirectory_unix.h"
#include "qtlockedfile_p.h"
#include "qtsocketaddress_unix_p.h"

#include <QtCore/QFile>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace QtLP_Private {

QString rendezvousDirectory(QString *problem)
{
    std::string why;
    const std::string path = qt_ravlin_kernel::privateDirectoryPath(&why);
    if (path.empty()) {
        *problem = QString::fromLocal8Bit(why.c_str());
        return QString();
    }
    const QString directory = QFile::decodeName(path.c_str());
    // A directory whose sockets cannot be reached safely is no rendezvous.
    return privateSocketsReachable(directory, problem) ? directory : QString();
}

QString serverAddress(const QString &directory, const QString &serverName)
{
    return directory + QLatin1Char('/') + serverName;
}

namespace {

// A blocking connect waits for room in a full backlog, as long as the send
// timeout allows. By the address when one is given, else by the bare name
// from within the private directory. Returns the connected descriptor, or -1.
int connectTo(const sockaddr_un *address, socklen_t size, const QByteArray &name, int timeout,
    const std::function<void(qintptr)> &prepare)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (prepare)
        prepare(fd);
    timeval limit {};
    limit.tv_sec = qMax(timeout, 1) / 1000;
    limit.tv_usec = (qMax(timeout, 1) % 1000) * 1000;
    int result = setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (result == 0 && address) {
        do {
            result = ::connect(fd, reinterpret_cast<const sockaddr *>(address), size);
        } while (result != 0 && errno == EINTR);
    } else if (result == 0) {
        result = callInPrivateDirectory(::connect, fd, name);
    }
    if (result != 0) {
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return -1;
    }
    return fd;
}

} // namespace

int connectToServerDescriptor(const QString &serverName, int timeout, const std::function<void(qintptr)> &prepare)
{
    const QByteArray name = QFile::encodeName(serverName);
    sockaddr_un address;
    socklen_t size = 0;
    // By the plain path where nobody else can redirect it: the detour
    // through the directory's descriptor costs a look-up in /proc. Should
    // the user's own processes have moved the directory meanwhile, the
    // descriptor still leads to the running instance's socket. Where
    // neither can be used, from within the directory; never by a plain path
    // that another user could redirect.
    // A connection that waited its time in a full backlog is not tried
    // again.
    int fd = -1;
    bool waitedOut = false;
    if (socketAddressIn(qt_ravlin_kernel::privateDirectoryUnalterablePath(), name, &address, &size)) {
        fd = connectTo(&address, size, name, timeout, prepare);
        waitedOut = fd < 0 && errno == EAGAIN;
    }
    if (fd < 0 && !waitedOut)
        fd = socketAddress(name, &address, &size) ? connectTo(&address, size, name, timeout, prepare)
                                                  : connectTo(nullptr, 0, name, timeout, prepare);
    return fd;
}

bool connectToServer(
    QLocalSocket &socket, const QString &serverName, int timeout, const std::function<void(qintptr)> &prepare)
{
    // Qt makes the descriptor non-blocking as it takes it, or refuses it; a
    // non-blocking socket never waits for its send timeout, so the timeout
    // needs no reset.
    const int fd = connectToServerDescriptor(serverName, timeout, prepare);
    if (fd < 0)
        return false;
    if (!socket.setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool answeringServerIsProof()
{
    return true;
}

bool openLockFile(QtLockedFile &file, const QString &directory, const QString &fileName, QString *problem)
{
    // Made (or found) inside the private directory without following a
    // symlink, opened once, and handed to QFile as it is.
    const QString path = directory + QLatin1Char('/') + fileName;
    const int directoryFd = qt_ravlin_kernel::privateDirectory();
    if (directoryFd < 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // O_NONBLOCK: a FIFO planted under the name must not block the open.
    const int fd = qt_ravlin_kernel::openOwnFile(directoryFd, QFile::encodeName(fileName).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        *problem = QStringLiteral("cannot open ") + path + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        ::close(fd);
        *problem = path + QStringLiteral(" is not a regular file of this user");
        return false;
    }
    if (!file.openDescriptor(fd, path, QIODevice::ReadWrite)) {
        ::close(fd);
        *problem = QStringLiteral("cannot open ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

bool lockHeldElsewhere(const QtLockedFile &file)
{
    return !file.failedWithError();
}

bool serverIsOurs(const QLocalSocket &socket, QString *problem)
{
    return serverDescriptorIsOurs(int(socket.socketDescriptor()), problem);
}

bool serverDescriptorIsOurs(int fd, QString *problem)
{
    uid_t uid = 0;
#ifdef SO_PEERCRED
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    const bool known = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    uid = peer.uid;
#else
    gid_t gid = 0;
    const bool known = getpeereid(fd, &uid, &gid) == 0;
#endif
    if (!known) {
        *problem
            = QStringLiteral("cannot tell the user of the server: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (uid != geteuid()) {
        *problem = QStringLiteral("the server runs as user %1, not as this user").arg(uid);
        return false;
    }
    return true;
}

void takeWhatArrived(QLocalSocket &connection)
{
    // Only with bytes waiting: then the wait returns at once, and never with
    // the timeout that an empty socket would report as an error.
    int queued = 0;
    if (connection.bytesAvailable() == 0 && ::ioctl(int(connection.socketDescriptor()), FIONREAD, &queued) == 0
        && queued > 0)
        connection.waitForReadyRead(0);
}

} // namespace QtLP_Private
