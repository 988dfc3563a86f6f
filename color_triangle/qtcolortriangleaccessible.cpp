// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtcolortriangleaccessible_p.h"

#include "colordescription_p.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

// Answers a screen reader from the widget's colour as it is at each call: text() and child() both
// ask the widget and put the colour into words through ColorDescription. childCount(), child() and
// indexOfChild() have to agree on one child at index 0.
QtColorTriangleAccessible::QtColorTriangleAccessible(QtColorTriangle *triangle)
    : QAccessibleWidget(triangle, QAccessible::ColorChooser)
{
}

QString QtColorTriangleAccessible::text(QAccessible::Text t) const
{
    // What the application set on the widget comes first.
    const QString own = QAccessibleWidget::text(t);
    // A description set on the widget thus replaces the colour here, while child() still passes it
    // on.
    if (!own.isEmpty())
        return own;
    switch (t) {
    case QAccessible::Name:
        return QCoreApplication::translate("QtColorTriangle", "Colour triangle");
    case QAccessible::Description:
    case QAccessible::Value:
        // The cast holds because the constructor accepts nothing but a QtColorTriangle.
        return ColorDescription::ofColor(static_cast<const QtColorTriangle *>(object())->color());
    case QAccessible::Help:
        return QCoreApplication::translate("QtColorTriangle",
            "Picks a colour: the ring sets the hue, the triangle inside it the saturation and value");
    default:
        // Still empty at this point, so other text kinds have no answer.
        return own;
    }
}

// The one child is the colour in words; see ColorReadingAccessible.
int QtColorTriangleAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *QtColorTriangleAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    auto *triangle = static_cast<QtColorTriangle *>(object());
    return reading.child(triangle, ColorDescription::ofColor(triangle->color()));
}

int QtColorTriangleAccessible::indexOfChild(const QAccessibleInterface *childInterface) const
{
    // An interface that reading does not hold as current gets -1, Qt's answer for "not a child".
    return reading.isCurrent(childInterface) ? 0 : -1;
}
