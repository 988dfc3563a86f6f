// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_COLORHISTORY_H
#define RAVLIN_GALLERY_COLORHISTORY_H

#include <QtCore/QObject>
#include <QtGui/QColor>

#include <functional>

class ColorModel;
class QtUndoStack;
class QWidget;

// Ties one page to the gallery's current colour and turns the colours that
// the user settles on there into undo steps on the page's stack. Each step
// moves from the colour current before to the new one; undo and redo set the
// current colour again, so every page follows.
class ColorHistory : public QObject
{
    Q_OBJECT

public:
    // Called with the current colour whenever it changes, from whichever
    // page; the page shows it. Colours that its widgets offer meanwhile are
    // ignored, so showing a colour never records it a second time.
    using Show = std::function<void(const QColor &)>;

    ColorHistory(QtUndoStack *stack, ColorModel *model, Show show, QObject *parent = nullptr);
    ~ColorHistory() override;

    // The colour that the next step starts from.
    QColor recorded() const;

    // Records one step to @p color unless it is the colour recorded already.
    void record(const QColor &color);

    // Makes @p color current at once, and records it now or when the drag
    // in progress ends.
    void offer(const QColor &color);

    // Watches the mouse buttons on @p widget: while one is held, offered
    // colours wait, and the last of them is recorded when it is let go, so a
    // drag is one step however many colours it passed.
    void followDrags(QWidget *widget);

    // Makes @p color current and recorded; used by the steps themselves.
    void apply(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void currentChanged(const QColor &color);

    QtUndoStack *m_stack;
    ColorModel *m_model;
    Show m_show;
    QColor m_recorded;
    bool m_showing;
    bool m_offering;
    bool m_dragging;
    QColor m_pending;
};

#endif
