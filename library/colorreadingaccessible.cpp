// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorreadingaccessible_p.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>

ColorReadingAccessible::ColorReadingAccessible(QWidget *ownerWidget, const QString &words)
    : owner(ownerWidget)
    , colorWords(words)
{
}

bool ColorReadingAccessible::isValid() const
{
    return !owner.isNull();
}

QObject *ColorReadingAccessible::object() const
{
    return nullptr;
}

QWindow *ColorReadingAccessible::window() const
{
    QAccessibleInterface *p = parent();
    return p ? p->window() : nullptr;
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> ColorReadingAccessible::relations(
    QAccessible::Relation) const
{
    return {};
}

QAccessibleInterface *ColorReadingAccessible::focusChild() const
{
    return nullptr;
}

QAccessibleInterface *ColorReadingAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *ColorReadingAccessible::parent() const
{
    return owner ? QAccessible::queryAccessibleInterface(owner.data()) : nullptr;
}

QAccessibleInterface *ColorReadingAccessible::child(int) const
{
    return nullptr;
}

int ColorReadingAccessible::childCount() const
{
    return 0;
}

int ColorReadingAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString ColorReadingAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return colorWords;
    // Whose colour it is, for a screen reader that comes to the colour
    // straight from another widget (Orca speaks a colour chooser's name only
    // when a label names it).
    if (t == QAccessible::Description) {
        QAccessibleInterface *p = parent();
        return p ? p->text(QAccessible::Name) : QString();
    }
    return QString();
}

void ColorReadingAccessible::setText(QAccessible::Text, const QString &) { }

QRect ColorReadingAccessible::rect() const
{
    QAccessibleInterface *p = parent();
    return p ? p->rect() : QRect();
}

QAccessible::Role ColorReadingAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ColorReadingAccessible::state() const
{
    QAccessible::State s;
    if (!owner) {
        s.invalid = true;
        return s;
    }
    s.readOnly = true;
    s.focusable = true;
    s.focused = owner->hasFocus();
    s.invisible = !owner->isVisible();
    return s;
}

QString ColorReadingAccessible::words() const
{
    return colorWords;
}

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
    auto *fresh = new ColorReadingAccessible(owner, words);
    const QAccessible::Id freshId = QAccessible::registerAccessibleInterface(fresh);
    if (registered)
        QAccessible::deleteAccessibleInterface(id);
    id = freshId;
    registered = true;
    stale = false;
    return fresh;
}

void ColorReading::renew()
{
    stale = true;
}

ColorReadingOwner::~ColorReadingOwner() = default;

bool ColorReading::isCurrent(const QAccessibleInterface *child) const
{
    return registered && child && QAccessible::accessibleInterface(id) == child;
}

void ColorReading::announce(QWidget *widget)
{
    if (!QAccessible::isActive() || !widget->hasFocus())
        return;
    if (auto *owner = dynamic_cast<ColorReadingOwner *>(QAccessible::queryAccessibleInterface(widget)))
        owner->reading.renew();
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(0);
    QAccessible::updateAccessibility(&event);
}

void ColorReading::announceLater(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    QPointer<QWidget> guarded(widget);
    QMetaObject::invokeMethod(
        widget,
        [guarded] {
            if (guarded)
                announce(guarded.data());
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
        ColorReading::announceLater(static_cast<QWidget *>(watched));
    return false;
}
