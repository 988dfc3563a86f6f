// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

namespace QtLP_Private {

namespace X11Activation {

// Built without xcb's development files: the launcher's feedback ends at its
// own timeout.
bool endStartupNotification(QWindow *, const QByteArray &)
{
    return false;
}

quint32 serverTimeOfOwnConnection()
{
    return 0;
}

} // namespace X11Activation

} // namespace QtLP_Private
