// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorpickersaccessibility_p.h"

#include "qcolorluminancepicker.h"
#include "qcolorluminancepickeraccessible_p.h"
#include "qcolorpicker.h"
#include "qcolorpickeraccessible_p.h"

#include <QtGui/QAccessible>

namespace RVL {

namespace {

// Qt asks with the class name of every class of the object in turn, from its
// own up, so subclasses of the pickers get these interfaces too.
QAccessibleInterface *pickersFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RVL::QColorPicker")) {
        if (auto *picker = qobject_cast<QColorPicker *>(object))
            return new QColorPickerAccessible(picker);
    } else if (className == QLatin1String("RVL::QColorLuminancePicker")) {
        if (auto *picker = qobject_cast<QColorLuminancePicker *>(object))
            return new QColorLuminancePickerAccessible(picker);
    }
    return nullptr;
}

} // namespace

void installPickersAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(pickersFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace RVL
