// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Hands Qt the accessible interface of the colour triangle. The widget itself
// knows nothing of it: it only sends its events through QAccessible.

#include "qtcolortriangleaccessible_p.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QAccessible>

namespace {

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

// Qt forgets the factories when the application object goes; this runs again
// for every new one (and at once if one exists when the library loads).
void installTriangleFactory()
{
    QAccessible::installFactory(triangleFactory);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTriangleFactory)
