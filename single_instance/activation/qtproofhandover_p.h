// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTPROOFHANDOVER_P_H
#define QT_RAVLIN_GUI_QTPROOFHANDOVER_P_H

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

class QLocalSocket;

namespace QtLP_Private {

// Hands a launch's activation proof (qtactivationproof_p.h) to the running
// instance beside one message, without a byte of it on the message protocol.
//
// Elsewhere than on Windows the proof goes into a file of the user's private
// directory named after the sending process, mode 0600, made new for every
// message before the connection is made and removed when the sender is done;
// the receiver, which knows the sender's process from the connection itself,
// reads and removes it as it takes the connection. On Windows the sender
// grants the server's process the right to set the foreground window, which
// is all a proof does there.
//
// Internal to the library: not exported, not installed.
class QtProofHandover
{
public:
    // Puts the proof where the receiver looks for it; an empty proof clears
    // whatever an earlier process of the same id may have left.
    explicit QtProofHandover(const QByteArray &proof);
    // Takes back what the receiver did not take.
    ~QtProofHandover();

    // Called once connected, before the message is written.
    void connected(const QLocalSocket &socket);
    // The same for a connection made without Qt's socket: the socket's
    // descriptor, or on Windows the pipe's handle.
    void connected(qintptr descriptor);

private:
    Q_DISABLE_COPY(QtProofHandover)

    qint64 m_process = 0;
    QByteArray m_name;
};

// The receiving side: the proof that the process at the other end of a new
// connection handed over, or an empty array. What it reads it removes.
QByteArray collectProof(const QLocalSocket &connection);

} // namespace QtLP_Private

#endif
