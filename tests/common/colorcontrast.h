// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_TESTS_COLORCONTRAST_H
#define QT_RAVLIN_GUI_TESTS_COLORCONTRAST_H

#include <QtGui/QColor>

#include <cmath>

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: 1 for equal colours, 21 for black on white.
inline double luminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

#endif
