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

// Records the value and description changes that widgets report to screen
// readers, in place of the platform's accessibility bridge, while it lives.
// One at a time. A description change is recorded with the description that a
// bridge reads at that moment.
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
        QAccessible::Event type;
        QObject *object;
        QVariant value;
    };

    AccessibleValueChanges()
    {
        changes().clear();
        withoutValueInterface() = 0;
        QAccessible::installUpdateHandler(record);
    }
    ~AccessibleValueChanges()
    {
        QAccessible::installUpdateHandler(nullptr);
    }

    // The value changes reported for object, oldest first.
    QVector<QVariant> of(const QObject *object) const
    {
        return reported(QAccessible::ValueChanged, object);
    }

    // The descriptions reported as changed for object, oldest first.
    QVector<QVariant> descriptionsOf(const QObject *object) const
    {
        return reported(QAccessible::DescriptionChanged, object);
    }

    // The value changes of objects whose interface has no value interface,
    // which the AT-SPI bridge can only warn about.
    int valueChangesWithoutValueInterface() const
    {
        return withoutValueInterface();
    }

private:
    static QVector<Change> &changes()
    {
        static QVector<Change> all;
        return all;
    }

    static int &withoutValueInterface()
    {
        static int count = 0;
        return count;
    }

    static QVector<QVariant> reported(QAccessible::Event type, const QObject *object)
    {
        QVector<QVariant> values;
        for (const Change &change : changes()) {
            if (change.type == type && change.object == object)
                values.append(change.value);
        }
        return values;
    }

    static void record(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::ValueChanged) {
            QAccessibleInterface *iface = event->accessibleInterface();
            if (!iface || !iface->valueInterface())
                ++withoutValueInterface();
            changes().append(
                { event->type(), event->object(), static_cast<QAccessibleValueChangeEvent *>(event)->value() });
        } else if (event->type() == QAccessible::DescriptionChanged) {
            QAccessibleInterface *iface = event->accessibleInterface();
            changes().append(
                { event->type(), event->object(), iface ? iface->text(QAccessible::Description) : QString() });
        }
    }
};

#endif
