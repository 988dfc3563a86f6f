// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtrendezvous_p.h"

#include "qtlockedfile_p.h"

#include <QtCore/QDir>
#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

QString rendezvousDirectory(QString *)
{
    return QDir(QDir::tempPath()).absolutePath();
}

QString serverAddress(const QString &, const QString &serverName)
{
    // A pipe name: already private to the session.
    return serverName;
}

bool connectToServer(QLocalSocket &socket, const QString &serverName, int timeout, const std::function<void(qintptr)> &)
{
    socket.connectToServer(serverName);
    return socket.waitForConnected(timeout);
}

bool answeringServerIsProof()
{
    return false;
}

bool openLockFile(QtLockedFile &file, const QString &directory, const QString &fileName, QString *)
{
    // A file that cannot be opened shows as a lock that cannot be taken.
    file.setFileName(directory + QLatin1Char('/') + fileName);
    file.open(QIODevice::ReadWrite);
    return true;
}

bool lockHeldElsewhere(const QtLockedFile &)
{
    return true;
}

bool serverIsOurs(const QLocalSocket &, QString *)
{
    return true;
}

void takeWhatArrived(QLocalSocket &) { }

} // namespace QtLP_Private
