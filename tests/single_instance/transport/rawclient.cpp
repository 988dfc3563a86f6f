// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "rawclient.h"

#include <QtCore/QFile>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace RawClient {

qint64 statusKiB(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon keeps a field from matching a longer name that starts with it. From "VmRSS:
        // 5120 kB" the rest is trimmed to "5120 kB" and its first word gives 5120.
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int connectTo(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Equality is refused too, since qstrcpy() also writes the terminating null.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval limit {};
    limit.tv_sec = 10;
    // The send timeout is set before connect(), which on Linux it also bounds when the listener's
    // backlog is full. It stays on the socket, so a later send() that blocks for 10 s fails and
    // write() returns false.
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0
        || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool write(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end
        // the test process. send() may take only part of the data, hence the loop.
        const ssize_t written = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool write(int fd, const QByteArray &bytes)
{
    return write(fd, bytes.constData(), bytes.size());
}

bool readAck(int fd, int timeout)
{
    QByteArray got;
    while (got.size() < 3) {
        pollfd wanted { fd, POLLIN, 0 };
        const int ready = ::poll(&wanted, 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char bytes[3];
        // Asks only for the bytes still lacking, so after "a" it requests two and never consumes
        // anything beyond the reply. A count of 0 means the peer closed early.
        const ssize_t count = ::recv(fd, bytes, size_t(3 - got.size()), 0);
        if (count <= 0)
            return false;
        got.append(bytes, int(count));
    }
    return got == "ack";
}

} // namespace RawClient
