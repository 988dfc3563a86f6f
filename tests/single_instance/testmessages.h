// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TESTMESSAGES_H
#define QT_RAVLIN_TESTS_TESTMESSAGES_H

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QString>
#include <QtCore/QtEndian>

// Shared by the tests and their helper program, so both sides agree on the
// texts they exchange and on how a received text is reported.
namespace TestMessages {

// A text of exactly the given size in UTF-8 bytes, mixing one-, two-, three-
// and four-byte sequences so that a piece boundary can fall inside any of them.
inline QString generated(int utf8Bytes)
{
    static const QString pattern = QString::fromUtf8("abc\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80xyz\n");
    const int patternBytes = pattern.toUtf8().size();
    const int repeats = utf8Bytes / patternBytes;
    QString text = pattern.repeated(repeats);
    text += QString(utf8Bytes - repeats * patternBytes, QLatin1Char('.'));
    return text;
}

// "<UTF-8 size> <SHA-1 in hex>": identifies a text in the helper's output.
inline QByteArray digest(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return QByteArray::number(bytes.size()) + ' ' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// The four bytes, big-endian, that announce a message of length bytes.
inline QByteArray lengthBytes(quint32 length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

// A whole message as a client sends it: the length, then the UTF-8 text.
inline QByteArray frame(const QByteArray &text)
{
    return lengthBytes(quint32(text.size())) + text;
}

} // namespace TestMessages

#endif
