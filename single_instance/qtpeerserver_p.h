// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTPEERSERVER_P_H
#define QT_RAVLIN_GUI_QTPEERSERVER_P_H

#include <QtCore/qglobal.h>

// The server the local peer listens with: QLocalServer, except on Windows,
// where QtPipeServer accepts pipe connections without ever holding up the
// event loop for a whole flood of them (qtpipeserver_p.h).
// Internal: not exported, not installed.

#ifdef Q_OS_WIN
#include "qtpipeserver_p.h"
namespace QtLP_Private {
using QtPeerServer = QtPipeServer;
} // namespace QtLP_Private
#else
#include <QtNetwork/QLocalServer>
namespace QtLP_Private {
using QtPeerServer = QLocalServer;
} // namespace QtLP_Private
#endif

#endif
