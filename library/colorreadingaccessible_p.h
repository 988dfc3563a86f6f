// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORREADINGACCESSIBLE_P_H
#define QT_RAVLIN_GUI_COLORREADINGACCESSIBLE_P_H

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

/**
 * The colour a colour widget shows, as the one child of its accessible
 * interface: a list item whose name is the colour in words and whose
 * description is the widget's name, focused while the widget has the focus. Each colour is a child
 * of its own: when the colour changes, the old child goes and a new one takes
 * its place, so that the focus event for it (see ColorReading::announce())
 * reaches a screen reader as the focus moving to the new colour, which it
 * speaks, where a changed description of the same object would not be heard.
 * Internal to the library.
 */
class ColorReadingAccessible : public QAccessibleInterface
{
public:
    ColorReadingAccessible(QWidget *owner, const QString &words);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    /** @return the words this child was made with. */
    QString words() const;

private:
    QPointer<QWidget> owner;
    const QString colorWords;
};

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
