// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorreading_p.h"

#include "colorreadingaccessible_p.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

ColorReading::~ColorReading()
{
    if (registered)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *ColorReading::child(QWidget *owner, const QString &words)
{
    if (registered) {
        auto *current = static_cast<ColorReadingAccessible *>(QAccessible::accessibleInterface(id));
        if (current && !stale && current->words() == words)
            return current;
    }
    // The new child is registered before the old one goes, so that it gets
    // an id (and an AT-SPI path) of its own: Qt hands out the lowest free one.
    auto *fresh = new ColorReadingAccessible(owner, words, namedNext);
    const QAccessible::Id freshId = QAccessible::registerAccessibleInterface(fresh);
    if (registered)
        QAccessible::deleteAccessibleInterface(id);
    id = freshId;
    registered = true;
    stale = false;
    namedNext = true;
    return fresh;
}

void ColorReading::renew(bool named)
{
    stale = true;
    namedNext = named;
}

ColorReadingOwner::~ColorReadingOwner() = default;

bool ColorReading::isCurrent(const QAccessibleInterface *child) const
{
    return registered && child && QAccessible::accessibleInterface(id) == child;
}

void ColorReading::moveFocusToColor(QWidget *widget, bool named)
{
    if (!QAccessible::isActive() || !widget->hasFocus())
        return;
    if (auto *owner = dynamic_cast<ColorReadingOwner *>(QAccessible::queryAccessibleInterface(widget)))
        owner->reading.renew(named);
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(0);
    QAccessible::updateAccessibility(&event);
}

void ColorReading::announce(QWidget *widget)
{
    // The user knows where they are: the new colour is all there is to say.
    moveFocusToColor(widget, false);
}

void ColorReading::announceArrival(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    QPointer<QWidget> guarded(widget);
    QMetaObject::invokeMethod(
        widget,
        [guarded] {
            if (guarded)
                moveFocusToColor(guarded.data(), true);
        },
        Qt::QueuedConnection);
}

void ColorReading::watchFocus(QWidget *widget)
{
    new ColorReadingFocusWatcher(widget);
}

ColorReadingFocusWatcher::ColorReadingFocusWatcher(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool ColorReadingFocusWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == parent())
        ColorReading::announceArrival(static_cast<QWidget *>(watched));
    return false;
}
