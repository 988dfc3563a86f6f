// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qcolorpickeraccessible_p.h"

#include "colordescription_p.h"
#include "qcolorpicker.h"

namespace RVL {

QColorPickerAccessible::QColorPickerAccessible(QColorPicker *picker)
    : QAccessibleWidget(picker, QAccessible::ColorChooser)
{
}

QString QColorPickerAccessible::text(QAccessible::Text t) const
{
    // What the application set on the widget comes first.
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty())
        return own;
    switch (t) {
    case QAccessible::Name:
        return QCoreApplication::translate("RVL::QColorPicker", "Hue and saturation");
    case QAccessible::Description:
        return QCoreApplication::translate("RVL::QColorPicker",
            "Picks the hue, from left to right, and the saturation, from top to bottom, of a colour");
    case QAccessible::Value:
        return valueText(static_cast<const QColorPicker *>(object()));
    default:
        return own;
    }
}

QString QColorPickerAccessible::valueText(const QColorPicker *picker)
{
    return ColorDescription::ofHueAndSaturation(picker->hue, picker->sat, QColorPicker::fieldValue);
}

void QColorPickerAccessible::notifyValueChanged(QColorPicker *picker)
{
    // Qt drops the event unless a screen reader listens: no words for nothing.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(picker, valueText(picker));
    QAccessible::updateAccessibility(&event);
}

} // namespace RVL
