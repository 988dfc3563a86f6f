// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "peernames.h"

#include "kernelservices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#ifdef Q_OS_UNIX
#include <cstddef>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace PeerNames {

// Builds the rendezvous names from an application id: serverName() joins a short letter prefix, a
// checksum and the session suffix, and serverAddress() and lockFilePath() turn the result into
// what a client connects to and locks. On Unix both place it in rendezvousDirectory(), so the
// directory checks there decide where a socket and its lock file are sought.
QString sessionSuffix()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QLatin1Char('-') + QString::number(session, 16);
}

QString serverName(const QString &appId, bool derivedId)
{
    // Letters are filtered before the cut, so up to six letters survive: the derived id
    // "/opt/viewer-3d" gives "viewer-3d", then "viewerd", then "viewer".
    QString prefix = derivedId ? appId.section(QLatin1Char('/'), -1, -1) : appId;
    prefix.remove(QRegularExpression(QStringLiteral("[^a-zA-Z]")));
    prefix.truncate(6);
    // The checksum covers the whole id, which tells apart most ids whose prefixes are equal.
    const QByteArray bytes = appId.toUtf8();
    return QLatin1String("qtsingleapp-") + prefix + QLatin1Char('-') + QString::number(checksum(bytes), 16)
        + sessionSuffix();
}

quint16 checksum(const QByteArray &bytes)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return qChecksum(bytes);
#else
    return qChecksum(bytes.constData(), uint(bytes.size()));
#endif
}

#ifdef Q_OS_UNIX
QString homeDirectoryName()
{
    // Zero-filled with the last byte held back, so the text ends even when the host name is cut
    // short.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    QString part = QString::fromLatin1(host);
    part.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return QStringLiteral(".qt-ravlin-") + (part.isEmpty() ? QStringLiteral("localhost") : part);
}
#endif

QString rendezvousDirectory()
{
#ifdef Q_OS_UNIX
    const uid_t uid = ::geteuid();
    const QString runtime = QStringLiteral("/run/user/") + QString::number(uid);
    struct stat info;
    // lstat() does not follow a symlink, so a link here is refused. Mode 0700 passes; 0750 fails,
    // as 0750 & 077 is 050.
    if (::lstat(QFile::encodeName(runtime).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid
        && (info.st_mode & 077) == 0)
        return runtime + QStringLiteral("/qt-ravlin");
    // The home comes from the user database, not from HOME.
    const passwd *entry = ::getpwuid(uid);
    if (!entry)
        return QString();
    const QFileInfo home(QFile::decodeName(entry->pw_dir));
    if (!home.isDir() || home.ownerId() != uid
        || (home.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return QString();
    return QDir::cleanPath(home.filePath() + QLatin1Char('/') + homeDirectoryName());
#else
    return QDir(QDir::tempPath()).absolutePath();
#endif
}

QString serverAddress(const QString &name)
{
#ifdef Q_OS_UNIX
    return rendezvousDirectory() + QLatin1Char('/') + name;
#else
    return name;
#endif
}

QString lockFilePath(const QString &name)
{
    return rendezvousDirectory() + QLatin1Char('/') + name + QLatin1String("-lockfile");
}

QString uniqueId(const QString &tag)
{
    // The counter keeps ids apart that one process makes within the same millisecond.
    static int counter = 0;
    return tag + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(++counter) + QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch());
}

#ifdef Q_OS_UNIX
QString proofFileOfConnection(qintptr socketDescriptor)
{
    sockaddr_un address {};
    socklen_t size = sizeof address;
    // An abstract address starts with a null byte; the size must also cover "rv" and at least one
    // more character.
    if (::getpeername(int(socketDescriptor), reinterpret_cast<sockaddr *>(&address), &size) != 0
        || size <= socklen_t(offsetof(sockaddr_un, sun_path) + 3) || address.sun_path[0] != '\0')
        return QString();
    // Abstract names have no terminator, so the length comes from the size: "\0rv12" gives "rv12",
    // then "activation-12".
    const QByteArray name(address.sun_path + 1, int(size - offsetof(sockaddr_un, sun_path) - 1));
    if (!name.startsWith("rv"))
        return QString();
    return rendezvousDirectory() + QStringLiteral("/activation-") + QString::fromLatin1(name.mid(2));
}
#endif

} // namespace PeerNames
