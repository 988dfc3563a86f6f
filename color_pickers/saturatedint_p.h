// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_SATURATEDINT_P_H
#define QT_RAVLIN_GUI_SATURATEDINT_P_H

// Shared by the pickers, whose mappings compute in 64 bits so that no mouse
// position can overflow. Internal: not exported, not installed.

#include <QtCore/QtGlobal>

#include <limits>

namespace RVL {

// value, saturated at the ends of the int range.
inline int saturatedInt(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

} // namespace RVL

#endif
