// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A step of the application's own: redo() does it, undo() takes it back;
// pushing it onto a stack does it the first time.
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QCoreApplication>

class AppendText : public QtUndoCommand
{
public:
    AppendText(QString *document, const QString &text)
        : QtUndoCommand(QStringLiteral("Append \"%1\"").arg(text))
        , m_document(document)
        , m_text(text)
    {
    }
    bool redo() override
    {
        m_document->append(m_text);
        return true;
    }
    bool undo() override
    {
        m_document->chop(m_text.size());
        return true;
    }

private:
    QString *m_document;
    QString m_text;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString document;
    QtUndoStack stack;
    stack.push(new AppendText(&document, QStringLiteral("Hello")));
    stack.push(new AppendText(&document, QStringLiteral(", world")));
    stack.undo();
    return document == QStringLiteral("Hello") ? 0 : 1;
}
