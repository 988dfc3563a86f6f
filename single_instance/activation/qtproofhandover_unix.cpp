// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtproofhandover_p.h"

#include "privatedirectory_unix.h"
#include "qtactivationproof_p.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

#ifdef Q_OS_LINUX
// The abstract namespace of socket names gives a socket a name without a
// file; without it no proof is handed over (see prepareSocket).
constexpr bool connectionsCarryNames = true;
#else
constexpr bool connectionsCarryNames = false;
#endif

const char proofPrefix[] = "activation-";
constexpr int proofPrefixSize = sizeof proofPrefix - 1;
// 88 random bits: the name of a proof file, and of the socket it goes with.
constexpr int randomBytes = 11;
constexpr int randomDigits = 2 * randomBytes;
// The socket's name in the abstract namespace (a leading NUL, no file):
// "rv" and the proof file's digits. Short on purpose: Qt 5 reads a peer's
// address into a buffer of 28 bytes with the length of its own, longer,
// address, so a longer name would overrun Qt's buffer in every receiver that
// takes the connection into a QLocalSocket, older running instances
// included.
const char socketPrefix[] = "rv";
constexpr int socketPrefixSize = sizeof socketPrefix - 1;
constexpr int socketNameSize = 1 + socketPrefixSize + randomDigits;
static_assert(offsetof(sockaddr_un, sun_path) + socketNameSize <= 28, "a socket name beyond what Qt 5 can read");

bool isDigits(const char *digits, int size)
{
    for (int i = 0; i < size; ++i) {
        const char c = digits[i];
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
        || size != socklen_t(offsetof(sockaddr_un, sun_path) + socketNameSize) || address.sun_path[0] != '\0'
        || std::memcmp(address.sun_path + 1, socketPrefix, socketPrefixSize) != 0
        || !isDigits(address.sun_path + 1 + socketPrefixSize, randomDigits))
        return QByteArray();
    return proofPrefix + QByteArray(address.sun_path + 1 + socketPrefixSize, randomDigits);
}

} // namespace

QtProofHandover::QtProofHandover(const QByteArray &proof)
{
    if (!connectionsCarryNames || proof.isEmpty())
        return;
    const int directory = qt_ravlin_kernel::privateDirectory();
    if (directory < 0)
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
#ifdef Q_OS_LINUX
    if (m_name.isEmpty())
        return;
    // Nothing in the file system: no file to remove, none left behind by a
    // launch that is killed, and none that another user could see.
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, socketPrefix, socketPrefixSize);
    std::memcpy(address.sun_path + 1 + socketPrefixSize, m_name.constData() + proofPrefixSize, randomDigits);
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + socketNameSize);
    if (::bind(int(socket), reinterpret_cast<const sockaddr *>(&address), size) != 0)
        qCDebug(lcActivation, "cannot tie the activation proof to the connection: %s", strerror(errno));
#else
    // Without an abstract namespace the name would need a file, whose path
    // is longer than what the receivers can read (above).
    Q_UNUSED(socket)
#endif
}

void QtProofHandover::connected(const QLocalSocket &socket)
{
    connected(socket.socketDescriptor());
}

void QtProofHandover::connected(qintptr) { }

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
    bool fit = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1
        && info.st_size > 0 && info.st_size <= MaximumProofSize && !outOfDate(qint64(info.st_mtime), now);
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
