// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qcolorpickeraccessible_p.h"

#include "colordescription_p.h"
#include "qcolorpicker.h"

namespace RVL {

// Describes the hue and saturation field to assistive tools as a colour chooser. Each text query
// is answered from the base class if it has something, otherwise from the picker's current
// selection, so nothing is cached here.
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
    const auto *picker = static_cast<const QColorPicker *>(object());
    switch (t) {
    case QAccessible::Name:
        return QCoreApplication::translate("RVL::QColorPicker", "Hue and saturation");
    case QAccessible::Description:
    case QAccessible::Value:
        return ColorDescription::ofHueAndSaturation(picker->selectedHue(), picker->selectedSaturation());
    case QAccessible::Help:
        return QCoreApplication::translate("RVL::QColorPicker",
            "Picks the hue, from left to right, and the saturation, from top to bottom, of a colour");
    default:
        return own;
    }
}

} // namespace RVL

namespace RVL {

// The one child is the selection in words; see ColorReadingAccessible.
int QColorPickerAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *QColorPickerAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    // The selection in words, also where the application set a description.
    const auto *picker = static_cast<const QColorPicker *>(object());
    return reading.child(static_cast<QWidget *>(object()),
        ColorDescription::ofHueAndSaturation(picker->selectedHue(), picker->selectedSaturation()));
}

int QColorPickerAccessible::indexOfChild(const QAccessibleInterface *childInterface) const
{
    return reading.isCurrent(childInterface) ? 0 : -1;
}

} // namespace RVL
