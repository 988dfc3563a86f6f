#ifndef QT_RAVLIN_DEMO_UNDOPAGE_H
#define QT_RAVLIN_DEMO_UNDOPAGE_H

#include <QtWidgets/QWidget>

class QListWidget;
class QtUndoStack;

// Two lists, each with its own undo stack; the shared Undo and Redo actions
// follow whichever list has the focus.
class UndoPage : public QWidget
{
    Q_OBJECT

public:
    explicit UndoPage(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeList(const QString &title, QListWidget **list, QtUndoStack **stack);
    QListWidget *m_left = nullptr;
    QListWidget *m_right = nullptr;
    QtUndoStack *m_leftStack = nullptr;
    QtUndoStack *m_rightStack = nullptr;
};

#endif
