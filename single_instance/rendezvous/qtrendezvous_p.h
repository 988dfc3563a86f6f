// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTRENDEZVOUS_P_H
#define QT_RAVLIN_GUI_QTRENDEZVOUS_P_H

#include <QtCore/QString>

#include <functional>

class QLocalSocket;

namespace QtLP_Private {

class QtLockedFile;

// Where the processes of one application meet: the directory of the lock
// file and the address of the local server. On Windows the lock file lies in
// the temporary directory and the server name is a pipe of the session; on
// other systems both lie in the user's private directory, which only that
// user can write. Internal: not exported, not installed.

// The absolute directory for the lock file (and the server socket), or an
// empty string when no safe directory exists; problem then says why.
QString rendezvousDirectory(QString *problem);

// What the server is called in messages: the pipe's name, or the socket's
// path.
QString serverAddress(const QString &directory, const QString &serverName);

// Connects socket to the server listening under serverName (Windows: the
// pipe's name; elsewhere the socket's name in the private directory),
// waiting up to timeout ms. False when no server answered in time. Elsewhere
// than on Windows prepare, when given, is called with every new socket
// descriptor before it connects (to bind it, say).
bool connectToServer(
    QLocalSocket &socket, const QString &serverName, int timeout, const std::function<void(qintptr)> &prepare = {});

#ifndef Q_OS_WIN
// The same connection as a plain descriptor, for use without Qt's event
// machinery (before any application object exists): the connected socket,
// blocking, or -1 when no server answered in time.
int connectToServerDescriptor(const QString &serverName, int timeout, const std::function<void(qintptr)> &prepare = {});
// serverIsOurs() for a connected descriptor.
bool serverDescriptorIsOurs(int descriptor, QString *problem);
#endif

// Whether only this user's own processes can make a server under a name,
// so that one that answers there proves that the application runs: true
// for the private directory's sockets, false for Windows' pipes, whose
// names any process of the session may take first.
bool answeringServerIsProof();

// Names the lock file directory + "/" + fileName and opens it for reading and
// writing, creating it if needed, never through a symlink and never outside
// the directory. False with problem set when it cannot be opened safely.
bool openLockFile(QtLockedFile &file, const QString &directory, const QString &fileName, QString *problem);

// Whether a non-waiting lock attempt that failed met another holder (true),
// as opposed to breaking on an error.
bool lockHeldElsewhere(const QtLockedFile &file);

// Whether the server at the other end of a connected socket runs as the
// user of this process. False with problem set when it does not, or when that
// cannot be told.
bool serverIsOurs(const QLocalSocket &socket, QString *problem);

// Has Qt take what the sender already wrote on a fresh connection into the
// socket's buffer now, emitting readyRead, instead of in the event loop's
// next round, which would hold up the reply by a round. Does nothing when
// nothing has arrived yet (and on Windows).
void takeWhatArrived(QLocalSocket &connection);

} // namespace QtLP_Private

#endif
