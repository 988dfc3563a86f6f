// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_PEERNAMES_H
#define QT_RAVLIN_TESTS_PEERNAMES_H

#include <QtCore/QString>

// The names a peer must derive, worked out independently of the library so
// the tests can reach a running instance the way any client would.
namespace PeerNames {

// The session suffix this process gets, e.g. "-0".
QString sessionSuffix();
// The server name for an application id. For a derived id (the lower-case
// application path) the prefix comes from the executable's file name.
QString serverName(const QString &appId, bool derivedId = false);
// The directory of this user's lock files and, except on Windows, server
// sockets: /run/user/<uid>/qt-ravlin when that runtime directory is fit, else
// <home>/.qt-ravlin-<host>. Empty when neither is.
QString rendezvousDirectory();
#ifdef Q_OS_UNIX
// The name of that directory in a home: ".qt-ravlin-<host>", the host name
// with anything but letters, digits, '.', '_' and '-' made '_'.
QString homeDirectoryName();
// The proof file of the launch at the other end of the connected socket,
// which names it by its own address ("rv" and the file's digits, abstract);
// empty when it named none.
QString proofFileOfConnection(qintptr socketDescriptor);
#endif
// What a client connects to for a server name.
QString serverAddress(const QString &serverName);
// The CRC-16 (ISO 3309) of the bytes that names carry.
quint16 checksum(const QByteArray &bytes);
// The lock file that belongs to a server name.
QString lockFilePath(const QString &serverName);
// An id that no other test run uses: the tag, then digits and hyphens only,
// so the server name's prefix comes from the tag alone.
QString uniqueId(const QString &tag);

} // namespace PeerNames

#endif
