// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorhistory.h"

#include "colormodel.h"
#include "pagestep.h"

#include <qt_ravlin_core/qtundostack.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace {

class SetColorCommand : public PageStep<ColorHistory>
{
public:
    SetColorCommand(ColorHistory *history, const QColor &from, const QColor &to)
        : PageStep<ColorHistory>(history, QCoreApplication::translate("ColorHistory", "colour %1").arg(to.name()),
            QCoreApplication::translate("ColorHistory", "The colour's page is gone."))
        , m_from(from)
        , m_to(to)
    {
    }

protected:
    bool redoOn(ColorHistory *history) override { return show(history, m_to); }
    bool undoOn(ColorHistory *history) override { return show(history, m_from); }

private:
    // Both directions go through apply(), which moves the starting point of the next step as well
    // as the model's colour.
    static bool show(ColorHistory *history, const QColor &color)
    {
        history->apply(color);
        return true;
    }

    QColor m_from;
    QColor m_to;
};

} // namespace

ColorHistory::ColorHistory(QtUndoStack *stack, ColorModel *model, Show show, QObject *parent)
    : QObject(parent)
    , m_stack(stack)
    , m_model(model)
    , m_show(std::move(show))
    , m_recorded(model->color())
    , m_showing(false)
    , m_offering(false)
    , m_dragging(false)
{
    // Model changes from any source arrive here, including those made by offer() and apply().
    connect(m_model, &ColorModel::colorChanged, this, &ColorHistory::currentChanged);
}

ColorHistory::~ColorHistory() = default;

QColor ColorHistory::recorded() const
{
    return m_recorded;
}

// Does not set m_recorded itself: pushing the command runs its redo, and that reaches apply(). An
// unchanged colour leaves no step.
void ColorHistory::record(const QColor &color)
{
    if (m_showing || !color.isValid() || color == m_recorded)
        return;
    m_stack->push(new SetColorCommand(this, m_recorded, color));
}

// Takes a colour picked on this page. While m_showing is set, the call is only the page's widgets
// echoing the colour they were just given, and is ignored.
void ColorHistory::offer(const QColor &color)
{
    if (m_showing || !color.isValid())
        return;
    // Keeps currentChanged() from moving m_recorded. Going from red to blue, it would otherwise
    // already be blue when record() runs, and no step would be pushed.
    m_offering = true;
    m_model->setColor(color);
    m_offering = false;
    // During a drag the model follows at once but only the last colour is kept, so red dragged
    // through orange to yellow becomes one step from red to yellow.
    if (m_dragging)
        m_pending = color;
    else
        record(color);
}

void ColorHistory::followDrags(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool ColorHistory::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the widget handles the press, so that the colour the press
    // picks already waits for the release.
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragging = true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_dragging
        && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
        // Reached only once no button is held, so releasing one of two pressed buttons does not
        // end the drag.
        m_dragging = false;
        const QColor pending = m_pending;
        // Cleared so that a later press that picks nothing leaves an invalid colour, which
        // record() drops.
        m_pending = QColor();
        record(pending);
    }
    return QObject::eventFilter(watched, event);
}

void ColorHistory::apply(const QColor &color)
{
    // Set here because after offer() the model already holds this colour, so the step cannot count
    // on a change signal to update it.
    m_recorded = color;
    m_model->setColor(color);
}

void ColorHistory::currentChanged(const QColor &color)
{
    // Makes record() and offer() ignore signals that the page's widgets send while m_show updates
    // them.
    m_showing = true;
    m_show(color);
    m_showing = false;
    // A colour that this page offers is recorded as a step of its own; any
    // other change (another page, an undo) is where the next step starts.
    if (!m_offering)
        m_recorded = color;
}
