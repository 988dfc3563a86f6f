// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

#include <QtCore/QString>

namespace QtLP_Private {

namespace XdgActivation {

// Built without the Wayland development files.

QByteArray requestToken(const QString &)
{
    return QByteArray();
}

bool activate(QWindow *, const QByteArray &)
{
    return false;
}

} // namespace XdgActivation

} // namespace QtLP_Private
