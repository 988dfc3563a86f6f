// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtwindowactivation_p.h"

#include <QtWidgets/QWidget>

namespace QtLP_Private {

// The sender's proof on Windows is the foreground right it grants to the
// running instance before it writes (qtproofhandover_win.cpp); nothing else
// travels.

void recordLaunchStart() { }

QByteArray takeLaunchProof()
{
    return QByteArray();
}

void requestActivation(QWidget *window, const QByteArray &)
{
    window->activateWindow();
}

} // namespace QtLP_Private
