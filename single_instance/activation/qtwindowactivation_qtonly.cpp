// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtwindowactivation_p.h"

#include <QtWidgets/QWidget>

namespace QtLP_Private {

// Qt's own activation alone: on Windows, where the launch's proof is the
// foreground right it grants before it writes (qtproofhandover_win.cpp) and
// nothing else travels, and in builds without Qt's platform interface.

void recordLaunchStart() { }

bool previewLaunchProof(QByteArray *proof)
{
    proof->clear();
    return true;
}

QByteArray takeLaunchProof()
{
    return QByteArray();
}

QByteArray launchProofWithoutApplication()
{
    return QByteArray();
}

void takeLaunchProofFromEnvironment() { }

void requestActivation(QWidget *window, const QByteArray &)
{
    window->activateWindow();
}

} // namespace QtLP_Private
