// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_RAWCLIENT_H
#define QT_RAVLIN_TESTS_RAWCLIENT_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Blocking clients of a running instance's socket without Qt's event loop, so
// that they can send from threads of their own, and what the kernel tells
// about the running instance's memory. Unix only.
namespace RawClient {

// A field of /proc/<pid>/status in KiB, such as VmHWM (the peak resident
// size), VmRSS or VmSize; -1 when it cannot be read.
qint64 statusKiB(qint64 pid, const QByteArray &field);

// A connection to the socket at path; -1 when it cannot connect within 10 s.
int connectTo(const QString &path);

// Writes size bytes to fd, a piece at a time; false once the other end has
// dropped the connection.
bool write(int fd, const char *data, qint64 size);
bool write(int fd, const QByteArray &bytes);

// Waits up to timeout ms for the three bytes "ack"; false when the other end
// closed or said anything else.
bool readAck(int fd, int timeout);

} // namespace RawClient

#endif
