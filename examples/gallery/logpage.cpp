// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "logpage.h"

#include "launchmessage.h"

#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Messages only ever arrive at the end, so the lines that a clear removed
// are always the first ones when it is taken back.
class ClearLogCommand : public QtUndoCommand
{
public:
    ClearLogCommand(LogPage *log, int count)
        : QtUndoCommand(LogPage::tr("clear the log"))
        , m_log(log)
        , m_count(count)
    {
    }

    bool redo() override
    {
        if (gone())
            return false;
        // Takes the number of lines counted at the click, even when a redo finds more. With 3
        // lines cleared, 1 received since and the clear undone, the log holds 4; redoing takes the
        // first 3 and leaves the new one.
        m_removed = m_log->takeFirstLines(m_count);
        return true;
    }

    bool undo() override
    {
        if (gone())
            return false;
        m_log->prependLines(m_removed);
        return true;
    }

private:
    // Tests for the page and records the failure in one call, so redo() and undo() only have to
    // return false.
    bool gone()
    {
        if (!m_log)
            setFailure(COMFailureInfo(true, LogPage::tr("The log is gone.")));
        return !m_log;
    }

    // Turns null when the page is destroyed, so a step that outlives its page finds that out
    // instead of using a dangling pointer.
    QPointer<LogPage> m_log;
    int m_count;
    QStringList m_removed;
};

} // namespace

LogPage::LogPage(QWidget *parent)
    : GalleryPage(tr("Instance log"), QStringLiteral("log"), parent)
    , m_view(new QPlainTextEdit)
    , m_clear(new QPushButton(tr("Clear the log")))
{
    m_view->setObjectName(QStringLiteral("logView"));
    m_view->setReadOnly(true);
    m_view->setAccessibleName(tr("Messages from later launches"));
    m_view->setPlaceholderText(tr("Nothing received yet. Start the gallery again with some arguments: instead of "
                                  "opening a second window, it passes them on to this one, which lists them here."));
    m_clear->setObjectName(QStringLiteral("clearLog"));
    m_clear->setEnabled(false);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        if (!m_lines.isEmpty())
            undoStack()->push(new ClearLogCommand(this, m_lines.size()));
    });

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Messages from later launches:")), 1);
    bar->addWidget(m_clear);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
}

LogPage::~LogPage() = default;

QStringList LogPage::lines() const
{
    return m_lines;
}

QPushButton *LogPage::clearButton() const
{
    return m_clear;
}

void LogPage::addMessage(const QString &message)
{
    // Whether the launch handed over a proof of the user's action, with which
    // the window may take the focus.
    const auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance());
    // The proof is asked of the application object, not read from the message text. Under another
    // kind of application the cast gives null and the line goes unmarked.
    const QString proof
        = app && app->messageHasActivationProof() ? QStringLiteral("  ") + tr("(with activation proof)") : QString();
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ")
        + LaunchMessage::preview(message) + proof;
    // The list and the view must change together, because showLines() rebuilds the view from the
    // list alone.
    m_lines << line;
    // Appended rather than shown anew, so a long log costs nothing per message.
    m_view->appendPlainText(line);
    m_clear->setEnabled(true);
}

QStringList LogPage::takeFirstLines(int count)
{
    // mid() returns fewer lines when the log holds fewer than asked, so the next line drops as
    // many as were really taken.
    const QStringList taken = m_lines.mid(0, count);
    m_lines = m_lines.mid(taken.size());
    showLines();
    return taken;
}

void LogPage::prependLines(const QStringList &lines)
{
    m_lines = lines + m_lines;
    showLines();
}

void LogPage::showLines()
{
    // Replacing the whole text puts the cursor back at the start, so it is moved to the end to
    // keep the newest line in sight.
    m_view->setPlainText(m_lines.join(QLatin1Char('\n')));
    m_view->moveCursor(QTextCursor::End);
    m_clear->setEnabled(!m_lines.isEmpty());
}
