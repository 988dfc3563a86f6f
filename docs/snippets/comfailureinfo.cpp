// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A step that cannot be taken back: its undo() records why, and the stack
// hands the record to whoever asks after the failed undo.
#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QCoreApplication>
#include <QDebug>

class SendMail : public QtUndoCommand
{
public:
    SendMail()
        : QtUndoCommand(QStringLiteral("Send mail"))
    {
    }
    bool undo() override
    {
        setFailure(COMFailureInfo(true, QStringLiteral("A sent mail cannot be called back.")));
        return false;
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QtUndoStack stack;
    stack.push(new SendMail);
    if (!stack.undo()) {
        const COMFailureInfo failure = stack.getLastFailure();
        qDebug() << (failure.forbidden() ? "refused:" : "failed:") << failure.message();
        return failure.forbidden() ? 0 : 1;
    }
    return 1;
}
