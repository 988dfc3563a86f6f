// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtproofhandover_p.h"

#include "privatedirectory_unix.h"
#include "qtactivationproof_p.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QLocalSocket>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace QtLP_Private {

namespace {

// A proof older than this is a leftover of a sender that died; the tokens it
// could hold have run out by then anyway.
constexpr qint64 maximumProofAge = 60;
// A proof dated later than this is no proof of a recent action: its file was
// made before the clock was set back, or dated on purpose.
constexpr qint64 maximumProofLead = 5;

const char proofPrefix[] = "activation-";
constexpr int proofPrefixSize = sizeof proofPrefix - 1;
constexpr int randomBytes = 16;
const char socketSuffix[] = ".socket";
constexpr int socketSuffixSize = sizeof socketSuffix - 1;

// A proof file's name: the prefix and 32 lower-case hexadecimal digits.
bool isProofName(const QByteArray &name)
{
    if (name.size() != proofPrefixSize + 2 * randomBytes || !name.startsWith(proofPrefix))
        return false;
    for (int i = proofPrefixSize; i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

QByteArray randomProofName()
{
    unsigned char bytes[randomBytes];
    if (::getentropy(bytes, sizeof bytes) != 0)
        return QByteArray();
    return proofPrefix + QByteArray(reinterpret_cast<const char *>(bytes), randomBytes).toHex();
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

// Whether a file dated mtime is too old or too far ahead to be a proof.
bool outOfDate(qint64 mtime, qint64 now)
{
    return now - mtime > maximumProofAge || mtime - now > maximumProofLead;
}

// The proof file's name that the socket at the other end of the connection
// carries as its address; empty when it carries none.
QByteArray boundProofName(const QLocalSocket &connection)
{
    sockaddr_un address;
    socklen_t size = sizeof address;
    std::memset(&address, 0, sizeof address);
    if (::getpeername(int(connection.socketDescriptor()), reinterpret_cast<sockaddr *>(&address), &size) != 0
        || size <= socklen_t(offsetof(sockaddr_un, sun_path)) || address.sun_path[0] == '\0')
        return QByteArray();
    const std::size_t length = std::min<std::size_t>(size - offsetof(sockaddr_un, sun_path), sizeof address.sun_path);
    QByteArray path(address.sun_path, int(strnlen(address.sun_path, length)));
    // Only the last part counts: the sender may have reached the directory
    // by another path than the receiver (through its descriptor, say).
    path = path.mid(path.lastIndexOf('/') + 1);
    if (!path.endsWith(socketSuffix))
        return QByteArray();
    path.chop(socketSuffixSize);
    return isProofName(path) ? path : QByteArray();
}

} // namespace

QtProofHandover::QtProofHandover(const QByteArray &proof)
{
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory < 0 || proof.isEmpty())
        return;
    QByteArray name;
    int fd = -1;
    // A name already taken is so unlikely that a second one settles it.
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        name = randomProofName();
        if (name.isEmpty())
            break;
        fd = ::openat(
            directory, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        qCDebug(lcActivation, "cannot hand over the activation proof: %s",
            name.isEmpty() ? "no random name" : strerror(errno));
        return;
    }
    // The umask has no say in the mode: the receiver must be able to read it.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, proof);
    ::close(fd);
    if (!written) {
        ::unlinkat(directory, name.constData(), 0);
        qCDebug(lcActivation, "cannot hand over the activation proof: the write failed");
        return;
    }
    m_name = name;
    qCDebug(lcActivation, "activation proof handed over beside the message as %s", m_name.constData());
}

QtProofHandover::~QtProofHandover()
{
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (!m_name.isEmpty() && directory >= 0)
        ::unlinkat(directory, m_name.constData(), 0);
}

void QtProofHandover::prepareSocket(qintptr socket) const
{
    if (m_name.isEmpty())
        return;
    const int directory = qt_ravlin_kernel::privateDirectory();
    const QByteArray name = m_name + socketSuffix;
    // By the path that nobody else can redirect, else through the
    // directory's descriptor: either way the socket's file lands in the
    // private directory, whatever its parents.
    std::string path = qt_ravlin_kernel::privateDirectoryUnalterablePath();
    if (path.empty() || path.size() + 1 + std::size_t(name.size()) >= sizeof(sockaddr_un::sun_path))
        path = qt_ravlin_kernel::privateDirectoryShortPath();
    path += '/';
    path += name.constData();
    sockaddr_un address;
    if (directory < 0 || path.size() >= sizeof address.sun_path) {
        qCDebug(lcActivation, "the activation proof has no address that fits");
        return;
    }
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    if (::bind(int(socket), reinterpret_cast<const sockaddr *>(&address), size) != 0) {
        qCDebug(lcActivation, "cannot tie the activation proof to the connection: %s", strerror(errno));
        return;
    }
    // The socket keeps its name as its address; the file is not needed.
    ::unlinkat(directory, name.constData(), 0);
}

void QtProofHandover::connected(const QLocalSocket &) { }

QByteArray collectProof(const QLocalSocket &connection)
{
    // Most senders hand over nothing, and their sockets have no address: no
    // look-up in the directory at all.
    const QByteArray name = boundProofName(connection);
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (name.isEmpty() || directory < 0)
        return QByteArray();
    const int fd = ::openat(directory, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        qCDebug(lcActivation, "message came without an activation proof: %s is gone", name.constData());
        return QByteArray();
    }
    // One link, so that nothing else names the file once it is removed; the
    // count is read again once it is removed, so that no link made
    // meanwhile goes unseen.
    struct stat info;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    bool fit = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && info.st_nlink == 1 && info.st_size > 0 && info.st_size <= MaximumProofSize
        && !outOfDate(qint64(info.st_mtime), now);
    // Used once: gone before it is even read.
    ::unlinkat(directory, name.constData(), 0);
    fit = fit && ::fstat(fd, &info) == 0 && info.st_nlink == 0;
    QByteArray proof;
    if (fit) {
        proof.resize(int(info.st_size));
        const ssize_t got = ::pread(fd, proof.data(), size_t(proof.size()), 0);
        if (got != ssize_t(proof.size()))
            proof.clear();
    }
    ::close(fd);
    qCDebug(lcActivation, "message came %s an activation proof (%s)", proof.isEmpty() ? "without" : "with",
        name.constData());
    sweepStaleProofs();
    return proof;
}

void sweepStaleProofs()
{
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory < 0)
        return;
    // A descriptor of its own, so that the directory's descriptor keeps its
    // position for everybody else.
    const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int swept = 0;
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, proofPrefix, proofPrefixSize) != 0)
            continue;
        struct stat info;
        if (::fstatat(directory, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode)
            && outOfDate(qint64(info.st_mtime), now) && ::unlinkat(directory, entry->d_name, 0) == 0)
            ++swept;
    }
    ::closedir(entries);
    if (swept > 0)
        qCDebug(lcActivation, "%d activation proofs left behind by launches that ended removed", swept);
}

} // namespace QtLP_Private
