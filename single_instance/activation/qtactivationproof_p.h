// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTACTIVATIONPROOF_P_H
#define QT_RAVLIN_GUI_QTACTIVATIONPROOF_P_H

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>

namespace QtLP_Private {

// "qt.ravlin.activation": what a launch handed over and what the running
// instance tried with it. Debug only; the proof itself is never written.
Q_DECLARE_LOGGING_CATEGORY(lcActivation)

// What a launch knows of the user's action that started it, handed to the
// running instance so that the window manager lets its window take the
// focus. Travels privately beside a message, never on the message protocol.
//
// Internal to the library: not exported, not installed.
struct QtActivationProof
{
    // X11: the launcher's startup id (DESKTOP_STARTUP_ID), whose startup
    // notification the running instance ends.
    QByteArray startupId;
    // X11: the server time of the user's action; 0 when unknown.
    quint32 userTime = 0;
    // Wayland: an xdg-activation token.
    QByteArray waylandToken;

    bool isEmpty() const { return startupId.isEmpty() && userTime == 0 && waylandToken.isEmpty(); }

    // One "key value" line per field that is set. A record that is too long
    // or malformed reads back as an empty proof.
    QByteArray toBytes() const;
    static QtActivationProof fromBytes(const QByteArray &bytes);
};

// The most a proof may take in bytes; longer ones are dropped.
constexpr int MaximumProofSize = 4096;

} // namespace QtLP_Private

#endif
