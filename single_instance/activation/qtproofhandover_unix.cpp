// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtproofhandover_p.h"

#include "privatedirectory_unix.h"
#include "qtactivationproof_p.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QtLP_Private {

namespace {

// A proof older than this is a leftover of a sender that died; the tokens it
// could hold have run out by then anyway.
constexpr qint64 maximumProofAge = 60;

// The process whose name is known to be free in the directory, or 0. Until
// then a file under it may be one that an earlier process of the same number
// left; later only one that this process wrote and could not remove. Only
// this user's processes write there, and no other live process has this
// number, so a name found free stays free until this process writes it. A
// forked child has a number of its own, and starts over.
qint64 freeNameOf = 0;

// Removes the file under the name of process pid.
void freeName(int directory, const QByteArray &name, qint64 pid)
{
    const bool freed = ::unlinkat(directory, name.constData(), 0) == 0 || errno == ENOENT;
    freeNameOf = freed ? pid : 0;
}

QByteArray proofFileName(qint64 pid)
{
    return "activation-" + QByteArray::number(pid);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

qint64 peerProcess(const QLocalSocket &connection)
{
#ifdef SO_PEERCRED
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (getsockopt(int(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0)
        return peer.pid;
#else
    Q_UNUSED(connection)
#endif
    return 0;
}

} // namespace

QtProofHandover::QtProofHandover(const QByteArray &proof)
    : m_process(::getpid())
    , m_name(proofFileName(m_process))
{
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory < 0)
        return;
    // Whatever an earlier process of this number left must not travel with
    // this message.
    if (freeNameOf != m_process)
        freeName(directory, m_name, m_process);
    if (proof.isEmpty())
        return;
    freeNameOf = 0;
    const int fd = ::openat(
        directory, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        qCDebug(lcActivation, "cannot hand over the activation proof: %s", strerror(errno));
        return;
    }
    const bool written = writeAll(fd, proof);
    ::close(fd);
    if (!written) {
        freeName(directory, m_name, m_process);
        qCDebug(lcActivation, "cannot hand over the activation proof: the write failed");
        return;
    }
    qCDebug(lcActivation, "activation proof handed over beside the message");
}

QtProofHandover::~QtProofHandover()
{
    if (freeNameOf == m_process)
        return;
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory >= 0)
        freeName(directory, m_name, m_process);
}

void QtProofHandover::connected(const QLocalSocket &socket)
{
    connected(socket.socketDescriptor());
}

void QtProofHandover::connected(qintptr) { }

QByteArray collectProof(const QLocalSocket &connection)
{
    const qint64 pid = peerProcess(connection);
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (pid <= 0 || directory < 0)
        return QByteArray();
    const QByteArray name = proofFileName(pid);
    // Most senders hand over nothing: a look-up by name costs half of an
    // open that fails. Only a hint; what is opened is checked below.
    struct stat info;
    if (::fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return QByteArray();
    const int fd = ::openat(directory, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    // Used once: gone before it is even read.
    ::unlinkat(directory, name.constData(), 0);
    QByteArray proof;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink <= 1
        && info.st_size > 0 && info.st_size <= MaximumProofSize
        && QDateTime::currentSecsSinceEpoch() - qint64(info.st_mtime) <= maximumProofAge) {
        proof.resize(int(info.st_size));
        const ssize_t got = ::pread(fd, proof.data(), size_t(proof.size()), 0);
        if (got != ssize_t(proof.size()))
            proof.clear();
    }
    ::close(fd);
    qCDebug(lcActivation, "message from process %lld came %s an activation proof", pid,
        proof.isEmpty() ? "without" : "with");
    return proof;
}

} // namespace QtLP_Private
