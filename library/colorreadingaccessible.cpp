// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorreadingaccessible_p.h"

// Answers accessibility queries for one colour from the words fixed at construction and from the
// widget, held by a guarded pointer. The window, rectangle and owner's name are fetched through
// parent(), which looks up the widget's interface anew on each call. Once the widget is destroyed
// the pointer reads null: isValid() turns false and those queries give null or empty results,
// while the words stay readable.
ColorReadingAccessible::ColorReadingAccessible(QWidget *ownerWidget, const QString &words, bool named)
    : owner(ownerWidget)
    , colorWords(words)
    , namesOwner(named)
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
    if (t == QAccessible::Description && namesOwner) {
        QAccessibleInterface *p = parent();
        return p ? p->text(QAccessible::Name) : QString();
    }
    return QString();
}

// Ignored, since the words are constant; another colour needs another object.
void ColorReadingAccessible::setText(QAccessible::Text, const QString &) { }

QRect ColorReadingAccessible::rect() const
{
    // The colour has no geometry of its own, so it reports the widget's whole area.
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
    // Must return before the focus and visibility queries below, which dereference the widget.
    if (!owner) {
        s.invalid = true;
        return s;
    }
    s.readOnly = true;
    s.focusable = true;
    s.focused = owner->hasFocus();
    // isVisible() is also false while an ancestor is hidden, so the colour is then reported
    // invisible too.
    s.invisible = !owner->isVisible();
    return s;
}

QString ColorReadingAccessible::words() const
{
    return colorWords;
}
