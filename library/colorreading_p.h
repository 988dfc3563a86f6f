// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORREADING_P_H
#define QT_RAVLIN_GUI_COLORREADING_P_H

#include <QtCore/QObject>
#include <QtGui/QAccessible>

class QWidget;

/**
 * Passes a widget's focus-ins on to ColorReading::announceLater(); a child of
 * the widget, which it filters.
 */
class ColorReadingFocusWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ColorReadingFocusWatcher(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

/**
 * Keeps the current ColorReadingAccessible of one widget's interface: the same
 * child as long as the words stay the same and no change was announced, a new
 * one (the old one deleted) once they change or after announce(), so that a
 * step too small to change the words is heard too. The children are
 * registered with Qt, which deletes any that are left when accessibility
 * ends; the holder deletes its last one.
 */
class ColorReading
{
public:
    ColorReading() = default;
    ~ColorReading();
    ColorReading(const ColorReading &) = delete;
    ColorReading &operator=(const ColorReading &) = delete;

    /** @return the child that reads @p words for @p owner. */
    QAccessibleInterface *child(QWidget *owner, const QString &words);

    /** @return whether @p child is the current child. */
    bool isCurrent(const QAccessibleInterface *child) const;

    /** Has the next child() make a new child, whatever its words. */
    void renew();

    /**
     * Moves the accessible focus to @p widget's colour, its child 0 (a new
     * one), when the widget has the focus and a screen reader listens.
     */
    static void announce(QWidget *widget);

    /**
     * Calls announce() for @p widget once the events of the current one are
     * done: after a focus-in, Qt's own focus event for the widget comes last.
     */
    static void announceLater(QWidget *widget);

    /** Has every focus-in of @p widget followed by announceLater(). */
    static void watchFocus(QWidget *widget);

private:
    QAccessible::Id id = 0;
    bool registered = false;
    bool stale = false;
};

/**
 * The part of a colour widget's accessible interface that keeps its colour
 * child, through which ColorReading::announce() reaches it.
 */
class ColorReadingOwner
{
public:
    virtual ~ColorReadingOwner();

protected:
    mutable ColorReading reading;

    friend class ColorReading;
};

#endif
