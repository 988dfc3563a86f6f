// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTEARLYHANDOVER_P_H
#define QT_RAVLIN_GUI_QTEARLYHANDOVER_P_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace QtLP_Private {

// A launch's message handed to the running instance before the launch has
// built any application object: plain system calls on the same rendezvous,
// protocol and checks as the local peer's, and no Qt event machinery, so
// that it works (and is cheap) before QCoreApplication exists.
//
// Internal to the library: not exported, not installed.

// The executable's file path as QCoreApplication::applicationFilePath()
// gives it, found without an application object; empty where it cannot be
// told that way.
QString executableFilePath();

// Connects to the running instance's server once (a server that is not
// there fails at once), checks that it runs as this user, hands the proof
// that proof() makes over beside the message (asked only once a server
// socket is there, as it may take a display connection), writes the 4-byte length and the text and waits
// for "ack": half the timeout for the connection (one of sendMessage()'s
// two attempts), the timeout for the write and again for the reply (a
// negative timeout: the write and the reply wait without limit). serverAddress names the server in the warning about
// a server of another user.
bool sendEarly(const QString &serverName, const QString &serverAddress, const QByteArray &text, QByteArray (*proof)(),
    int timeout);

} // namespace QtLP_Private

#endif
