// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtrendezvous_p.h"

#include "privatedirectory_unix.h"
#include "qtlockedfile_p.h"

#include <QtCore/QFile>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QtLP_Private {

// An empty path is the failure signal: the result is then empty and the problem text is filled in,
// while on success the problem text is left untouched.
QString rendezvousDirectory(QString *problem)
{
    std::string why;
    const std::string path = qt_ravlin_kernel::privateDirectoryPath(&why);
    if (path.empty())
        *problem = QString::fromLocal8Bit(why.c_str());
    return QFile::decodeName(path.c_str());
}

QString serverAddress(const QString &directory, const QString &serverName)
{
    return directory + QLatin1Char('/') + serverName;
}

// On every false return the problem text is set and the file is not left open by this call.
bool openLockFile(QtLockedFile &file, const QString &directory, const QString &fileName, QString *problem)
{
    // Made (or found) inside the private directory without following a
    // symlink; the open by path that QFile needs must then reach that very
    // file, and creates nothing.
    dev_t device = 0;
    ino_t inode = 0;
    std::string why;
    if (!qt_ravlin_kernel::preparePrivateFile(QFile::encodeName(fileName).toStdString(), &device, &inode, &why)) {
        *problem = QString::fromLocal8Bit(why.c_str());
        return false;
    }
    file.setFileName(directory + QLatin1Char('/') + fileName);
#if QT_VERSION >= QT_VERSION_CHECK(5, 11, 0)
    // ExistingOnly keeps ReadWrite from creating a missing file. Qt before 5.11 lacks the flag, so
    // there the identity check below has to notice a file created in place of a vanished one.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
#else
    const QIODevice::OpenMode mode = QIODevice::ReadWrite;
#endif
    if (!file.open(mode)) {
        *problem = QStringLiteral("cannot open ") + file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    struct stat info;
    // Asks the open descriptor, not the name, so a file swapped in between the two opens shows up
    // as another device or inode number.
    if (fstat(file.handle(), &info) != 0 || info.st_dev != device || info.st_ino != inode) {
        file.close();
        *problem = file.fileName() + QStringLiteral(" changed while it was being opened");
        return false;
    }
    return true;
}

// Has meaning only right after a lock() that returned false: lock() sets the error flag on entry
// and clears it only when a wait runs out.
bool lockHeldElsewhere(const QtLockedFile &file)
{
    return !file.failedWithError();
}

bool serverIsOurs(const QLocalSocket &socket, QString *problem)
{
    const int fd = int(socket.socketDescriptor());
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
    // Must come before the comparison: after a failed query uid may still be 0, which is also
    // root's id.
    if (!known) {
        *problem
            = QStringLiteral("cannot tell the user of the server: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Root is no exception: a server with uid 0 is refused when this process runs as 1000.
    if (uid != geteuid()) {
        *problem = QStringLiteral("the server runs as user %1, not as this user").arg(uid);
        return false;
    }
    return true;
}

} // namespace QtLP_Private
