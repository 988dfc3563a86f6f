// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtlocallistener_p.h"

#include "privatedirectory_unix.h"
#include "qtsocketaddress_unix_p.h"

#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace QtLP_Private {

namespace {

// How long accepting pauses after the system refused a descriptor.
constexpr int acceptRetryPause = 100;
// Connections taken per wake-up, so that a flood cannot hold the event loop.
constexpr int acceptsPerWakeUp = 64;
// Connections the kernel holds for us before a new one is refused, as many as
// a QLocalServer allows: a flood beyond it fails at its connect instead of
// handing the running instance a backlog to work through. A launch that
// meets a full queue tries again (sendMessage).
constexpr int listenBacklog = 50;
// Descriptors held back while accepting: what the application, Qt and the
// tools that watch the process (a sanitizer's checks need a pipe) have left
// to work with once the system refuses further connections.
constexpr int reservedDescriptors = 4;

QString systemText(int cause)
{
    return QString::fromLocal8Bit(std::strerror(cause));
}

} // namespace

QtLocalListener::QtLocalListener(QObject *parent)
    : QObject(parent)
{
}

QtLocalListener::~QtLocalListener()
{
    close();
}

bool QtLocalListener::listen(const QString &serverName)
{
    const int directory = qt_ravlin_kernel::privateDirectory();
    const QByteArray name = QFile::encodeName(serverName);
    sockaddr_un address;
    socklen_t addressSize = 0;
    if (directory < 0) {
        m_error = QStringLiteral("no private directory");
        return false;
    }
    // Without a safe path to the directory, the bind happens from within it.
    const bool byPath = socketAddress(name, &address, &addressSize);
    // Holding the lock, any socket under our name is a leftover of a process
    // that died without closing it; it would make the bind fail.
    struct stat info;
    if (fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(info.st_mode))
        unlinkat(directory, name.constData(), 0);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_error = systemText(errno);
        return false;
    }
    // The mode is set explicitly: a umask may have left the user no write
    // access to the socket, which connecting needs. The directory already
    // keeps everyone else out.
    const int bound = byPath ? ::bind(fd, reinterpret_cast<sockaddr *>(&address), addressSize)
                             : callInPrivateDirectory(::bind, fd, name);
    if (bound != 0 || fchmodat(directory, name.constData(), 0600, 0) != 0
        || fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || ::listen(fd, listenBacklog) != 0) {
        m_error = systemText(errno);
        ::close(fd);
        return false;
    }
    m_socket = fd;
    holdReserve();
    m_fileName = serverName;
    m_device = quint64(info.st_dev);
    m_inode = quint64(info.st_ino);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QtLocalListener::acceptPending);
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    m_retry->setInterval(acceptRetryPause);
    connect(m_retry, &QTimer::timeout, this, &QtLocalListener::resumeAccepting);
    return true;
}

void QtLocalListener::resumeAccepting()
{
    m_notifier->setEnabled(true);
    acceptPending();
}

void QtLocalListener::pauseAccepting()
{
    // The connections wait in the backlog until descriptors are free again;
    // the server stays as it is.
    releaseReserve();
    m_notifier->setEnabled(false);
    m_retry->start();
}

// False only when the system refuses the descriptors: with none to hold
// back (no /dev/null, say) accepting goes on without a reserve.
bool QtLocalListener::holdReserve()
{
    while (m_reserve.size() < reservedDescriptors) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno != EMFILE && errno != ENFILE;
        m_reserve.append(fd);
    }
    return true;
}

void QtLocalListener::releaseReserve()
{
    for (const int fd : std::as_const(m_reserve))
        ::close(fd);
    m_reserve.clear();
}

void QtLocalListener::acceptPending()
{
    if (!holdReserve()) {
        pauseAccepting();
        return;
    }
    const int before = m_pending.size();
    for (int i = 0; i < acceptsPerWakeUp && m_socket >= 0; ++i) {
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            const int cause = errno;
            if (cause == EINTR || cause == ECONNABORTED)
                continue;
            if (cause == EMFILE || cause == ENFILE || cause == ENOBUFS || cause == ENOMEM)
                pauseAccepting();
            break;
        }
        auto *socket = new QLocalSocket;
        if (!socket->setSocketDescriptor(connection, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            delete socket;
            ::close(connection);
            continue;
        }
        m_pending.append(socket);
    }
    if (m_pending.size() > before)
        Q_EMIT newConnection();
}

QLocalSocket *QtLocalListener::nextPendingConnection()
{
    return m_pending.isEmpty() ? nullptr : m_pending.takeFirst();
}

void QtLocalListener::close()
{
    qDeleteAll(m_pending);
    m_pending.clear();
    if (m_socket < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    delete m_retry;
    m_retry = nullptr;
    releaseReserve();
    // Only the socket file we made: a later instance may have put its own
    // under the name already.
    const int directory = qt_ravlin_kernel::privateDirectory();
    const QByteArray name = QFile::encodeName(m_fileName);
    struct stat info;
    if (directory >= 0 && fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && quint64(info.st_dev) == m_device && quint64(info.st_ino) == m_inode)
        unlinkat(directory, name.constData(), 0);
    ::close(m_socket);
    m_socket = -1;
}

} // namespace QtLP_Private
