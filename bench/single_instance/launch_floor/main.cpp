// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The launch floor: what any second launch that hands its arguments to a
// running instance cannot avoid, made of Qt calls alone. A bare QApplication
// that loads QtNetwork, connects to <server name>, sends its other arguments
// as one frame (4-byte big-endian length, UTF-8 text) and waits for "ack".
// Exit code 0 when acknowledged.

#include <QtCore/QStringList>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 4;
    QApplication app(argc, argv);
    const QByteArray text = app.arguments().mid(2).join(QLatin1Char(' ')).toUtf8();
    QLocalSocket socket;
    socket.connectToServer(QString::fromUtf8(argv[1]));
    if (!socket.waitForConnected(2500))
        return 1;
    uchar length[4];
    qToBigEndian(quint32(text.size()), length);
    socket.write(reinterpret_cast<const char *>(length), 4);
    socket.write(text);
    const bool written = socket.waitForBytesWritten(5000);
    const bool replied = socket.waitForReadyRead(5000);
    return written && replied && socket.read(3) == "ack" ? 0 : 1;
}
