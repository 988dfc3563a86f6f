// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORPICKERSACCESSIBILITY_P_H
#define QT_RAVLIN_GUI_COLORPICKERSACCESSIBILITY_P_H

namespace RVL {

/**
 * Registers the accessible interfaces of both pickers with Qt, the first time
 * it is called; later calls do nothing. Each picker calls it on construction.
 */
void installPickersAccessibility();

} // namespace RVL

#endif
