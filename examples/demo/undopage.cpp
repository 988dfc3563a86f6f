/*
 * Shows two editable lists whose changes run as commands on separate undo stacks, while one pair
 * of Undo and Redo buttons serves both. A click on Add or Remove pushes a command, and the push
 * itself performs the change through redo(). The process-wide COMUndoManager links each list to
 * its stack, and the buttons act on the list last made active. That happens when a list gains the
 * focus or one of its own buttons is clicked. The commands address lines by row, so they rely on
 * the stack undoing them in reverse order.
 */
#include "undopage.h"

#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>

#include <QtCore/QEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Adds one line to a list; undo takes it away again.
class AddLineCommand : public QtUndoCommand
{
public:
    AddLineCommand(QListWidget *list, const QString &text)
        : QtUndoCommand(QStringLiteral("add \"%1\"").arg(text))
        , m_list(list)
        , m_text(text)
    {
    }

    bool redo() override
    {
        m_list->addItem(m_text);
        return true;
    }

    bool undo() override
    {
        // The last line is the one redo() added, because later steps on this list are undone
        // first. takeItem() gives up ownership, hence the delete.
        delete m_list->takeItem(m_list->count() - 1);
        return true;
    }

private:
    QListWidget *m_list;
    QString m_text;
};

// Removes one line; undo puts it back at its place.
class RemoveLineCommand : public QtUndoCommand
{
public:
    // Needs a valid row, as item() returns null for others. The text is copied now because redo()
    // deletes the item.
    RemoveLineCommand(QListWidget *list, int row)
        : QtUndoCommand(QStringLiteral("remove \"%1\"").arg(list->item(row)->text()))
        , m_list(list)
        , m_row(row)
        , m_text(list->item(row)->text())
    {
    }

    bool redo() override
    {
        delete m_list->takeItem(m_row);
        return true;
    }

    bool undo() override
    {
        // With a, b, c and row 1, redo() leaves a, c, and inserting b at row 1 restores a, b, c.
        m_list->insertItem(m_row, m_text);
        return true;
    }

private:
    QListWidget *m_list;
    int m_row;
    QString m_text;
};

} // namespace

UndoPage::UndoPage(QWidget *parent)
    : QWidget(parent)
{
    COMUndoManager *manager = COMUndoManager::manager();

    auto *undoButton = new QToolButton;
    undoButton->setDefaultAction(manager->createUndoAction(this));
    auto *redoButton = new QToolButton;
    redoButton->setDefaultAction(manager->createRedoAction(this));
    undoButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    redoButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *limit = new QSpinBox;
    limit->setRange(0, 100);
    // A spin box shows this text in place of its minimum, here 0.
    limit->setSpecialValueText(tr("no limit"));
    limit->setPrefix(tr("keep "));
    // Set before the connection below, so showing the current limit does not write it back to the
    // manager.
    limit->setValue(int(manager->undoLimit()));
    connect(limit, QOverload<int>::of(&QSpinBox::valueChanged), this, [manager](int value) {
        // The range of 0 to 100 keeps the value from being negative, so the cast cannot wrap.
        manager->setUndoLimit(unsigned(value));
        manager->updateActions();
    });

    auto *clearAll = new QPushButton(tr("Clear all stacks"));
    connect(clearAll, &QPushButton::clicked, manager, &COMUndoManager::clearAllStack);

    auto *bar = new QHBoxLayout;
    bar->addWidget(undoButton);
    bar->addWidget(redoButton);
    bar->addStretch();
    bar->addWidget(new QLabel(tr("Undo steps:")));
    bar->addWidget(limit);
    bar->addWidget(clearAll);

    auto *lists = new QHBoxLayout;
    lists->addWidget(makeList(tr("Shopping"), &m_left, &m_leftStack));
    lists->addWidget(makeList(tr("Chores"), &m_right, &m_rightStack));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(lists);
    layout->addWidget(new QLabel(tr("The Undo and Redo buttons work on the list that had the focus last.")));

    // Gives the buttons a target before any list has received the focus. It must follow
    // makeList(), which sets m_left.
    manager->setActiveView(m_left);
}

// Returns the box and hands the list and stack back through the two pointers. The page is the
// stack's parent and so deletes it.
QWidget *UndoPage::makeList(const QString &title, QListWidget **list, QtUndoStack **stack)
{
    auto *box = new QGroupBox(title);
    *list = new QListWidget;
    *stack = new QtUndoStack(this);
    // The lambdas below outlive this call, so they capture these pointer values and not the out
    // parameters.
    QListWidget *view = *list;
    QtUndoStack *undoStack = *stack;

    COMUndoManager::manager()->associateView(view, undoStack);
    view->installEventFilter(this);
    connect(undoStack, &QtUndoStack::signalShowErrorMsg, this,
        [this](const QString &message) { QMessageBox::warning(this, tr("Undo"), message); });

    auto *add = new QPushButton(tr("Add"));
    auto *remove = new QPushButton(tr("Remove selected"));
    connect(add, &QPushButton::clicked, this, [view, undoStack]() {
        // The number comes from the current count, so it can repeat: with item 1 and item 2,
        // removing the first and adding gives a second item 2.
        undoStack->push(new AddLineCommand(view, QStringLiteral("item %1").arg(view->count() + 1)));
        // Clicking the button gives the list no FocusIn event, so the list is made active here.
        COMUndoManager::manager()->setActiveView(view);
    });
    connect(remove, &QPushButton::clicked, this, [view, undoStack]() {
        // Is -1 when no line is current, and then nothing is pushed.
        const int row = view->currentRow();
        if (row >= 0)
            undoStack->push(new RemoveLineCommand(view, row));
        COMUndoManager::manager()->setActiveView(view);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(view);
    layout->addLayout(buttons);
    return box;
}

// Reacts to lists gaining the focus but not to losing it, so a click on Undo leaves the last list
// active. The event is passed on, and the list still handles it.
bool UndoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_left || watched == m_right))
        COMUndoManager::manager()->setActiveView(watched);
    return QWidget::eventFilter(watched, event);
}
