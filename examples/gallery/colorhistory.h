#ifndef RAVLIN_GALLERY_COLORHISTORY_H
#define RAVLIN_GALLERY_COLORHISTORY_H

#include <QtCore/QObject>
#include <QtGui/QColor>

#include <functional>

class QtUndoStack;
class QWidget;

// Turns the colours that a user settles on into undo steps. Each step moves
// from the colour recorded before to the new one; undo and redo hand the
// colour back to the page through its apply function.
class ColorHistory : public QObject
{
    Q_OBJECT

public:
    using Apply = std::function<void(const QColor &)>;

    ColorHistory(QtUndoStack *stack, const QColor &initial, Apply apply, QObject *parent = nullptr);
    ~ColorHistory() override;

    // The colour of the newest step, or the initial one.
    QColor recorded() const;

    // Records one step to @p color unless it is the colour recorded already.
    // Ignored while a step is being applied, so that the page's own change
    // signals do not record the colour a second time.
    void record(const QColor &color);

    // Records @p color now, or when the drag in progress ends.
    void offer(const QColor &color);

    // Watches the mouse buttons on @p widget: while one is held, offered
    // colours wait, and the last of them is recorded when it is let go, so a
    // drag is one step however many colours it passed.
    void followDrags(QWidget *widget);

    // Shows @p color through the apply function and makes it the recorded
    // colour; used by the steps themselves.
    void apply(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QtUndoStack *m_stack;
    QColor m_recorded;
    Apply m_apply;
    bool m_applying;
    bool m_dragging;
    QColor m_pending;
};

#endif
