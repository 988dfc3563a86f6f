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
// On Linux the proof goes into a new file of the user's private directory,
// mode 0600, under a random name ("activation-" and 22 hexadecimal digits),
// made before the connection and removed when the sender is done. The
// connection itself names the file: before it connects, the sending socket
// is bound to a name of the abstract namespace made of the same digits,
// which the receiver reads back from its end of the connection
// (getpeername). So the proof finds its connection across process
// namespaces (sandboxes), where process ids mean nothing to the other side,
// and two launches never share a name. The receiver takes the file only when
// it is a regular file of this user with one link, at most a minute old and
// not dated in the future, and removes it as it reads it; it also sweeps
// what launches that were killed left behind. Other Unix systems hand over
// no proof. On Windows the sender grants the server's process the right to
// set the foreground window, which is all a proof does there.
//
// Internal to the library: not exported, not installed.
class QtProofHandover
{
public:
    // Puts the proof where the receiver looks for it; an empty proof hands
    // nothing over.
    explicit QtProofHandover(const QByteArray &proof);
    // Takes back what the receiver did not take.
    ~QtProofHandover();

    // Called with every new socket descriptor before it connects: ties it to
    // the proof. Does nothing without a proof, and on Windows.
    void prepareSocket(qintptr socket) const;
    // Called once connected, before the message is written.
    void connected(const QLocalSocket &socket);
    // The same for a connection made without Qt's socket: the socket's
    // descriptor, or on Windows the pipe's handle.
    void connected(qintptr descriptor);

private:
    Q_DISABLE_COPY(QtProofHandover)

    // The proof file's name in the private directory; empty when nothing is
    // handed over.
    QByteArray m_name;
};

// The receiving side: the proof that came with a new connection, or an empty
// array. What it reads it removes.
QByteArray collectProof(const QLocalSocket &connection);

// Removes the proof files that senders left behind (killed before they could
// take theirs back) once they are too old to be taken. Called as a running
// instance starts; collectProof() sweeps too.
void sweepStaleProofs();

} // namespace QtLP_Private

#endif
