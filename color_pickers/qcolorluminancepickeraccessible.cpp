// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qcolorluminancepickeraccessible_p.h"

#include "colordescription_p.h"
#include "qcolorluminancepicker.h"

#include <QtGui/QColor>

namespace RVL {

// Presents the luminance picker to assistive tools as a slider, holding no state and reading the
// widget afresh on each query. Text queries go to the base class first and are filled in here only
// when that answer is empty. Numeric queries arrive through the value interface, which
// interface_cast() hands out, and writes go back through selectValue().
QColorLuminancePickerAccessible::QColorLuminancePickerAccessible(QColorLuminancePicker *picker)
    : QAccessibleWidget(picker, QAccessible::Slider)
{
}

QColorLuminancePicker *QColorLuminancePickerAccessible::picker() const
{
    return static_cast<QColorLuminancePicker *>(object());
}

void *QColorLuminancePickerAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast matters: the caller gets a void pointer and needs the address of the value
    // interface base, not of the whole object.
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString QColorLuminancePickerAccessible::text(QAccessible::Text t) const
{
    // What the application set on the widget comes first.
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty())
        return own;
    switch (t) {
    case QAccessible::Name:
        return QCoreApplication::translate("RVL::QColorLuminancePicker", "Value");
    case QAccessible::Description:
    case QAccessible::Value: {
        const QColorLuminancePicker *p = picker();
        // The picker may hold numbers out of range, as setCol() stores them unchecked.
        return ColorDescription::ofColor(
            ColorDescription::fromUncheckedHsv(p->shownHue(), p->shownSaturation(), p->selectedValue()));
    }
    case QAccessible::Help:
        return QCoreApplication::translate(
            "RVL::QColorLuminancePicker", "Picks the value (brightness) of a colour, from bright at the top to black");
    default:
        return own;
    }
}

// The one child is the value and the colour in words; see ColorReadingAccessible.
int QColorLuminancePickerAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *QColorLuminancePickerAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    // The colour in words, also where the application set a description.
    QColorLuminancePicker *p = picker();
    return reading.child(p,
        ColorDescription::ofColor(
            ColorDescription::fromUncheckedHsv(p->shownHue(), p->shownSaturation(), p->selectedValue())));
}

int QColorLuminancePickerAccessible::indexOfChild(const QAccessibleInterface *childInterface) const
{
    return reading.isCurrent(childInterface) ? 0 : -1;
}

// The value as a percentage, as the words give it and as people speak of it:
// a screen reader reads the number as it is.
QVariant QColorLuminancePickerAccessible::currentValue() const
{
    return ColorDescription::percentOf(picker()->selectedValue());
}

void QColorLuminancePickerAccessible::setCurrentValue(const QVariant &value)
{
    picker()->selectValue(ColorDescription::fromPercent(value.toInt()));
}

QVariant QColorLuminancePickerAccessible::maximumValue() const
{
    return 100;
}

QVariant QColorLuminancePickerAccessible::minimumValue() const
{
    return 0;
}

QVariant QColorLuminancePickerAccessible::minimumStepSize() const
{
    return 1;
}

} // namespace RVL
