// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "pagescommands.h"

#include "pagespage.h"

#include <QtWidgets/QWidget>

namespace {

// Undo steps that move a page into or out of the container, or retitle one. Each keeps the index
// it was made with and never adjusts it, so the steps must be undone and redone in strict order
// for that index to mean the same page.
const char PageGone[] = QT_TRANSLATE_NOOP("PagesPage", "The pages are gone.");

} // namespace

MovePageCommand::MovePageCommand(
    PagesPage *page, Direction direction, int index, QWidget *widget, const QString &description)
    : PageStep<PagesPage>(page, description, PagesPage::tr(PageGone))
    , m_direction(direction)
    , m_index(index)
    , m_held(widget)
{
}

MovePageCommand::~MovePageCommand() = default;

bool MovePageCommand::redoOn(PagesPage *page)
{
    return move(page, m_direction == PutIn);
}

bool MovePageCommand::undoOn(PagesPage *page)
{
    return move(page, m_direction == TakeOut);
}

bool MovePageCommand::move(PagesPage *page, bool putIn)
{
    // Undoing a removal is the same call as doing an insertion. release() empties m_held as the
    // page is handed over, so destroying the step deletes a page only while it is out.
    if (putIn)
        page->putPage(m_index, m_held.release());
    else
        m_held.reset(page->takePage(m_index));
    return true;
}

RenamePageCommand::RenamePageCommand(PagesPage *page, int index, const QString &from, const QString &to)
    : PageStep<PagesPage>(
        page, PagesPage::tr("rename page %1 to %2").arg(quotedName(from), quotedName(to)), PagesPage::tr(PageGone))
    , m_index(index)
    , m_from(from)
    , m_to(to)
{
}

bool RenamePageCommand::redoOn(PagesPage *page)
{
    page->renamePage(m_index, m_to);
    return true;
}

bool RenamePageCommand::undoOn(PagesPage *page)
{
    page->renamePage(m_index, m_from);
    return true;
}
