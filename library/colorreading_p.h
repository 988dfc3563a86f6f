// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORREADING_P_H
#define QT_RAVLIN_GUI_COLORREADING_P_H

#include <QtCore/QObject>
#include <QtGui/QAccessible>

class QWidget;

/**
 * Passes a widget's focus-ins on to ColorReading::announceArrival(); a child of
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
 * child as long as the words stay the same and nothing was announced, a new
 * one (the old one deleted) once they change or after an announcement, so
 * that a step too small to change the words is heard too. A child made on
 * the widget's focus-in, or for a reader that looks on its own, names the
 * widget in its description; one made for a change does not, so that the
 * name is said once on arrival and not after every key. The children are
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

    /**
     * Has the next child() make a new child, whatever its words, which names
     * the widget when @p named is true.
     */
    void renew(bool named);

    /**
     * After a change of @p widget's colour: moves the accessible focus to the
     * colour, its child 0 (a new one), when the widget has the focus and a
     * screen reader listens.
     */
    static void announce(QWidget *widget);

    /**
     * After @p widget's focus-in: the same with a child that names the
     * widget, once the events of the current one are done, since Qt's own
     * focus event for the widget comes after the focus-in.
     */
    static void announceArrival(QWidget *widget);

    /** Has every focus-in of @p widget followed by announceArrival(). */
    static void watchFocus(QWidget *widget);

private:
    static void moveFocusToColor(QWidget *widget, bool named);

    QAccessible::Id id = 0;
    bool registered = false;
    bool stale = false;
    bool namedNext = true;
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
