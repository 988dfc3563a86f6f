// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORREADINGACCESSIBLE_P_H
#define QT_RAVLIN_GUI_COLORREADINGACCESSIBLE_P_H

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

/**
 * The colour a colour widget shows, as the one child of its accessible
 * interface: a list item whose name is the colour in words and whose
 * description is the widget's name (when made named; see ColorReading),
 * focused while the widget has the focus.
 * Each colour is a child of its own, kept by ColorReading: when the colour
 * changes, the old child goes and a new one takes its place, so that the
 * focus event for it reaches a screen reader as the focus moving to the new
 * colour, which it speaks, where a changed description of the same object
 * would not be heard. Internal to the library.
 */
class ColorReadingAccessible : public QAccessibleInterface
{
public:
    ColorReadingAccessible(QWidget *owner, const QString &words, bool named);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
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
    const bool namesOwner;
};

#endif
