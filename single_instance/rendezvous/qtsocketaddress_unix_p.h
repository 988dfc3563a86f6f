// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTSOCKETADDRESS_UNIX_P_H
#define QT_RAVLIN_GUI_QTSOCKETADDRESS_UNIX_P_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>
#include <sys/socket.h>
#include <sys/un.h>

namespace QtLP_Private {

// The address of directory + "/" + name; false when either is empty or the
// path does not fit a socket address.
bool socketAddressIn(const std::string &directory, const QByteArray &name, sockaddr_un *address, socklen_t *size);

// The address of the socket named name in the private directory by a path
// that leads there and nowhere else: through the directory's descriptor
// where the system allows it (short however long the directory's path is),
// else by the directory's own path where nobody but this user and root can
// alter it. False when there is no private directory, no such path, or the
// address does not fit.
bool socketAddress(const QByteArray &name, sockaddr_un *address, socklen_t *size);

// Where socketAddress() finds no path: calls call (bind or connect) on the
// socket with the bare name, from a thread of this process whose working
// directory is the private directory, made so from the directory's
// descriptor; the rest of the process keeps its own working directory. The
// result of call, or -1 with errno set: ENOSYS where threads cannot have a
// working directory of their own (outside Linux), EPERM where the system
// refuses it (a seccomp filter, say).
int callInPrivateDirectory(int (*call)(int, const sockaddr *, socklen_t), int socket, const QByteArray &name);

// Whether sockets of the private directory can be reached by one of the ways
// above. False with problem set when none is safe.
bool privateSocketsReachable(const QString &directory, QString *problem);

} // namespace QtLP_Private

#endif
