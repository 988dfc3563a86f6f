// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtwindowactivation_p.h"

#include <QtWidgets/QWidget>

namespace QtLP_Private {

// Built without Qt's platform interface: Qt's own activation alone.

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
