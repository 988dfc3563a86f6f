// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTSOCKETADDRESS_UNIX_P_H
#define QT_RAVLIN_GUI_QTSOCKETADDRESS_UNIX_P_H

#include <QtCore/QByteArray>

#include <sys/socket.h>
#include <sys/un.h>

namespace QtLP_Private {

// The address of the socket named name in the private directory, reached
// through the directory's descriptor where the system allows it, so that it
// fits a socket address however long the directory's path is. False when
// there is no private directory or the address still does not fit.
bool socketAddress(const QByteArray &name, sockaddr_un *address, socklen_t *size);

} // namespace QtLP_Private

#endif
