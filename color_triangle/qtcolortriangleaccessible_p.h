// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTCOLORTRIANGLEACCESSIBLE_P_H
#define QT_RAVLIN_GUI_QTCOLORTRIANGLEACCESSIBLE_P_H

#include "colorreading_p.h"

#include <QtWidgets/QAccessibleWidget>

class QtColorTriangle;

/**
 * What a screen reader learns of a QtColorTriangle: a colour chooser named
 * "Colour triangle" whose description and value text are the colour, such as
 * "#3d99cc, hue 200°, saturation 70%, value 80%", with how to use it as its
 * help. Its one child is the colour in words (see ColorReadingAccessible),
 * which takes the accessible focus after every change, as screen readers
 * speak it; the value text serves bridges that read it. Names and
 * descriptions that the application sets take precedence, the child keeps
 * the colour. It reads the widget through its public interface only.
 */
class QtColorTriangleAccessible : public QAccessibleWidget, public ColorReadingOwner
{
public:
    explicit QtColorTriangleAccessible(QtColorTriangle *triangle);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
};

#endif
