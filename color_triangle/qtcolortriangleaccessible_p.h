// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTCOLORTRIANGLEACCESSIBLE_P_H
#define QT_RAVLIN_GUI_QTCOLORTRIANGLEACCESSIBLE_P_H

#include <QtWidgets/QAccessibleWidget>

class QtColorTriangle;

/**
 * What a screen reader learns of a QtColorTriangle: a colour chooser named
 * "Colour triangle" whose value is the colour, such as "#3d99cc, hue 200°,
 * saturation 70%, value 80%". Names and descriptions that the application
 * sets take precedence. It reads the widget through its public interface only.
 */
class QtColorTriangleAccessible : public QAccessibleWidget
{
public:
    explicit QtColorTriangleAccessible(QtColorTriangle *triangle);

    QString text(QAccessible::Text t) const override;

    /**
     * Registers the interface with Qt (the first time only) and has every
     * change of @p triangle's colour reported to the screen readers.
     */
    static void install(QtColorTriangle *triangle);
};

#endif
