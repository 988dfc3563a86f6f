// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_ACCESSIBLEEVENTS_H
#define QT_RAVLIN_TESTS_ACCESSIBLEEVENTS_H

#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtGui/QAccessible>

#ifdef QT_RAVLIN_TESTS_CAN_SWITCH_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

// Records the value changes that widgets report to screen readers, in place of
// the platform's accessibility bridge, while it lives. One at a time.
//
// Qt hands events on only while accessibility is switched on, as it is when a
// screen reader runs; only the platform layer can switch it on, through Qt's
// private headers. Without them available() is false.
class AccessibleValueChanges
{
public:
    static bool available()
    {
#ifdef QT_RAVLIN_TESTS_CAN_SWITCH_ACCESSIBILITY
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            platform->setActive(true);
            return QAccessible::isActive();
        }
#endif
        return false;
    }

    struct Change
    {
        QObject *object;
        QVariant value;
    };

    AccessibleValueChanges()
    {
        changes().clear();
        QAccessible::installUpdateHandler(record);
    }
    ~AccessibleValueChanges()
    {
        QAccessible::installUpdateHandler(nullptr);
    }

    // The changes reported for object, oldest first.
    QVector<QVariant> of(const QObject *object) const
    {
        QVector<QVariant> values;
        for (const Change &change : changes()) {
            if (change.object == object)
                values.append(change.value);
        }
        return values;
    }

private:
    static QVector<Change> &changes()
    {
        static QVector<Change> all;
        return all;
    }

    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::ValueChanged)
            changes().append({ event->object(), static_cast<QAccessibleValueChangeEvent *>(event)->value() });
    }
};

#endif
