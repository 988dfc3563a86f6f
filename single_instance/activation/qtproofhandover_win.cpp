// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtproofhandover_p.h"

#include "qtactivationproof_p.h"

#include <QtNetwork/QLocalSocket>

#include <windows.h>

namespace QtLP_Private {

QtProofHandover::QtProofHandover(const QByteArray &) { }

QtProofHandover::~QtProofHandover() = default;

void QtProofHandover::prepareSocket(qintptr) const { }

void QtProofHandover::connected(const QLocalSocket &socket)
{
    connected(socket.socketDescriptor());
}

void QtProofHandover::connected(qintptr descriptor)
{
    // The launch that the user just started may set the foreground window;
    // it hands that right to the running instance, or Windows' foreground
    // lock only makes the running window flash in the task bar.
    ULONG server = 0;
    const HANDLE pipe = HANDLE(descriptor);
    if (!GetNamedPipeServerProcessId(pipe, &server)) {
        qCDebug(lcActivation, "cannot tell the running instance's process: error %lu", GetLastError());
        return;
    }
    if (AllowSetForegroundWindow(DWORD(server)))
        qCDebug(lcActivation, "allowed process %lu to set the foreground window", server);
    else
        qCDebug(
            lcActivation, "cannot allow process %lu to set the foreground window: error %lu", server, GetLastError());
}

QByteArray collectProof(const QLocalSocket &)
{
    return QByteArray();
}

void sweepStaleProofs() { }

} // namespace QtLP_Private
