// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtcolortriangleaccessible_p.h"

#include "colordescription_p.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtGui/QAccessible>

namespace {

QString valueText(const QtColorTriangle *triangle)
{
    return ColorDescription::ofColor(triangle->color());
}

// Qt asks with the class name of every class of the object in turn, from its
// own up, so subclasses of the triangle get this interface too.
QAccessibleInterface *triangleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QtColorTriangle")) {
        if (auto *triangle = qobject_cast<QtColorTriangle *>(object))
            return new QtColorTriangleAccessible(triangle);
    }
    return nullptr;
}

} // namespace

QtColorTriangleAccessible::QtColorTriangleAccessible(QtColorTriangle *triangle)
    : QAccessibleWidget(triangle, QAccessible::ColorChooser)
{
}

QString QtColorTriangleAccessible::text(QAccessible::Text t) const
{
    // What the application set on the widget comes first.
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty())
        return own;
    switch (t) {
    case QAccessible::Name:
        return QCoreApplication::translate("QtColorTriangle", "Colour triangle");
    case QAccessible::Description:
        return QCoreApplication::translate("QtColorTriangle",
            "Picks a colour: the ring sets the hue, the triangle inside it the saturation and value");
    case QAccessible::Value:
        return valueText(static_cast<const QtColorTriangle *>(object()));
    default:
        return own;
    }
}

void QtColorTriangleAccessible::install(QtColorTriangle *triangle)
{
    static const bool installed = [] {
        QAccessible::installFactory(triangleFactory);
        return true;
    }();
    Q_UNUSED(installed)

    // colorChanged() is emitted for every change of the colour, whatever made
    // it. Qt drops the event unless a screen reader listens, so the words are
    // put together only then.
    QObject::connect(triangle, &QtColorTriangle::colorChanged, triangle, [triangle] {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(triangle, valueText(triangle));
        QAccessible::updateAccessibility(&event);
    });
}
