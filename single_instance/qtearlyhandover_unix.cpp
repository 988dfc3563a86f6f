// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtearlyhandover_p.h"

#include "privatedirectory_unix.h"
#include "qtproofhandover_p.h"
#include "qtrendezvous_p.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMessageLogger>
#include <QtCore/QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QtLP_Private {

namespace {

// The milliseconds left of timeout (negative: no limit) after elapsed.
int remaining(int timeout, const QElapsedTimer &clock)
{
    if (timeout < 0)
        return -1;
    return int(qMax<qint64>(0, timeout - clock.elapsed()));
}

// Waits until the descriptor is ready for events, within timeout ms.
bool waitFor(int fd, short events, int timeout, const QElapsedTimer &clock)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int result = ::poll(&entry, 1, remaining(timeout, clock));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool writeAll(int fd, const char *data, qint64 size, int timeout, const QElapsedTimer &clock)
{
    qint64 done = 0;
    while (done < size) {
        // Never SIGPIPE: a server that went away makes the write fail.
        const ssize_t n = ::send(fd, data + done, size_t(size - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, timeout, clock))
            continue;
        return false;
    }
    return true;
}

// The three bytes of the reply, or fewer when they did not come in time.
QByteArray readReply(int fd, int timeout, const QElapsedTimer &clock)
{
    char reply[3];
    int got = 0;
    while (got < int(sizeof reply)) {
        if (!waitFor(fd, POLLIN, timeout, clock))
            break;
        const ssize_t n = ::recv(fd, reply + got, sizeof reply - size_t(got), 0);
        if (n > 0)
            got += int(n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            break;
    }
    return QByteArray(reply, got);
}

// Whether the server at the other end is this very process: a running
// instance that calls this would wait for its own reply.
bool servedByThisProcess(int fd)
{
#ifdef SO_PEERCRED
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == ::getpid();
#else
    Q_UNUSED(fd)
    return false;
#endif
}

} // namespace

QString executableFilePath()
{
    // What QCoreApplication::applicationFilePath() answers on Linux; other
    // systems tell it only through the application object.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (!self.exists() || !self.isSymLink())
        return QString();
    return self.canonicalFilePath();
}

bool sendEarly(
    const QString &serverName, const QString &serverAddress, const QByteArray &text, QByteArray (*proof)(), int timeout)
{
    // Without a socket under the name nothing listens: no proof is made.
    struct stat info;
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory < 0
        || ::fstatat(directory, QFile::encodeName(serverName).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISSOCK(info.st_mode))
        return false;
    // Made before the connection, so that it is there when the running
    // instance takes the connection.
    QtProofHandover handover(proof());
    const int fd = connectToServerDescriptor(
        serverName, timeout / 2, [&handover](qintptr socket) { handover.prepareSocket(socket); });
    if (fd < 0)
        return false;

    bool acknowledged = false;
    // Nothing of the message goes to a server that another user put there.
    QString problem;
    if (!serverDescriptorIsOurs(fd, &problem)) {
        QMessageLogger().warning("QtSingleApplication::sendToRunningInstance(): message not sent to %s, %s",
            qUtf8Printable(serverAddress), qUtf8Printable(problem));
    } else if (!servedByThisProcess(fd) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0) {
        handover.connected(qintptr(fd));
        uchar length[4];
        qToBigEndian(quint32(text.size()), length);
        QElapsedTimer clock;
        clock.start();
        const bool written = writeAll(fd, reinterpret_cast<const char *>(length), 4, timeout, clock)
            && writeAll(fd, text.constData(), text.size(), timeout, clock);
        clock.restart();
        // Left unread when it came too late, so that the running instance
        // sees that this sender gave up and drops the message.
        acknowledged = written && readReply(fd, timeout, clock) == "ack";
    }
    ::close(fd);
    return acknowledged;
}

} // namespace QtLP_Private
