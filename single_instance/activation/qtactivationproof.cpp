// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtactivationproof_p.h"

#include <QtCore/QList>

namespace QtLP_Private {

// Turns a launch's activation proof into lines of text and back, under one size limit for both
// directions. The writer leaves out fields that are unset or not plain words, while the reader
// drops the whole proof when a value is malformed.
Q_LOGGING_CATEGORY(lcActivation, "qt.ravlin.activation", QtInfoMsg)

namespace {

// Printable ASCII without blanks: what startup ids and tokens are made of.
bool isPlainWord(const QByteArray &word)
{
    for (const char c : word) {
        // Bytes from 0x80 up fail whether char is signed (negative, so below the blank) or
        // unsigned (above '~').
        if (c <= ' ' || c > '~')
            return false;
    }
    return !word.isEmpty();
}

} // namespace

QByteArray QtActivationProof::toBytes() const
{
    QByteArray bytes;
    if (isPlainWord(startupId))
        bytes += "startup-id " + startupId + '\n';
    if (userTime != 0)
        bytes += "user-time " + QByteArray::number(userTime) + '\n';
    if (isPlainWord(waylandToken))
        bytes += "wayland-token " + waylandToken + '\n';
    return bytes.size() <= MaximumProofSize ? bytes : QByteArray();
}

QtActivationProof QtActivationProof::fromBytes(const QByteArray &bytes)
{
    QtActivationProof proof;
    if (bytes.size() > MaximumProofSize)
        return proof;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &line : lines) {
        const int blank = line.indexOf(' ');
        // Passes over lines without a key, among them the empty piece that split() leaves after
        // the final newline.
        if (blank <= 0)
            continue;
        const QByteArray key = line.left(blank);
        const QByteArray value = line.mid(blank + 1);
        // Checked before the key is looked at, so a bad value voids the proof even under an
        // unknown key; an unknown key with a plain value is ignored.
        if (!isPlainWord(value))
            return QtActivationProof();
        if (key == "startup-id") {
            proof.startupId = value;
        } else if (key == "user-time") {
            bool ok = false;
            proof.userTime = value.toUInt(&ok);
            if (!ok)
                return QtActivationProof();
        } else if (key == "wayland-token") {
            proof.waylandToken = value;
        }
    }
    return proof;
}

} // namespace QtLP_Private
