// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Hands Qt the accessible interfaces of both pickers. The pickers themselves
// know nothing of them: they only send their events through QAccessible.

#include "qcolorluminancepicker.h"
#include "qcolorluminancepickeraccessible_p.h"
#include "qcolorpicker.h"
#include "qcolorpickeraccessible_p.h"

#include <QtCore/QCoreApplication>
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

// Qt forgets the factories when the application object goes; this runs again
// for every new one (and at once if one exists when the library loads).
void installPickersFactory()
{
    QAccessible::installFactory(pickersFactory);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPickersFactory)

} // namespace RVL
