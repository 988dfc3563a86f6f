// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "swatchcommands.h"

#include "swatcheditorpage.h"

#include <qt_ravlin_core/comfailureinfo.h>

// Turns adding, removing and renaming a swatch into undo steps that run both ways. Each step
// stores its row and the values it needs when it is constructed, and its redoOn and undoOn pass
// them to the page's own edit methods. The stored rows are not adjusted later, so they fit only
// while steps are undone and redone in stack order.
SwatchCommand::SwatchCommand(SwatchEditorPage *editor, const QString &description)
    : PageStep<SwatchEditorPage>(editor, description, SwatchEditorPage::tr("The swatch list is gone."))
{
}

AddSwatchCommand::AddSwatchCommand(SwatchEditorPage *editor, int row, const Swatch &swatch)
    : SwatchCommand(editor, SwatchEditorPage::tr("add %1").arg(quotedName(swatch.name)))
    , m_row(row)
    , m_swatch(swatch)
{
}

bool AddSwatchCommand::redoOn(SwatchEditorPage *page)
{
    page->insertSwatch(m_row, m_swatch);
    return true;
}

bool AddSwatchCommand::undoOn(SwatchEditorPage *page)
{
    // The kind stored with the step decides. Both failing cases record their reason and return
    // false before the list is touched; true marks the refusal, false the error.
    switch (m_swatch.kind) {
    case Swatch::Locked:
        setFailure(COMFailureInfo(true,
            SwatchEditorPage::tr("%1 is locked and cannot be undone. Nothing has changed.")
                .arg(quotedName(m_swatch.name))));
        return false;
    case Swatch::Fragile:
        setFailure(COMFailureInfo(false,
            SwatchEditorPage::tr("Undoing %1 failed with an error. "
                                 "The list may no longer be as it was, so its undo history has been cleared.")
                .arg(quotedName(m_swatch.name))));
        return false;
    case Swatch::Plain:
        break;
    }
    page->removeSwatch(m_row);
    return true;
}

// Copies the swatch, kind included, while it is still in the list: undoOn needs it after redoOn
// has removed it.
RemoveSwatchCommand::RemoveSwatchCommand(SwatchEditorPage *editor, int row)
    : SwatchCommand(editor, SwatchEditorPage::tr("remove %1").arg(quotedName(editor->swatch(row).name)))
    , m_row(row)
    , m_swatch(editor->swatch(row))
{
}

bool RemoveSwatchCommand::redoOn(SwatchEditorPage *page)
{
    page->removeSwatch(m_row);
    return true;
}

bool RemoveSwatchCommand::undoOn(SwatchEditorPage *page)
{
    page->insertSwatch(m_row, m_swatch);
    return true;
}

RenameSwatchCommand::RenameSwatchCommand(SwatchEditorPage *editor, int row, const QString &from, const QString &to)
    : SwatchCommand(editor, SwatchEditorPage::tr("rename %1 to %2").arg(quotedName(from), quotedName(to)))
    , m_row(row)
    , m_from(from)
    , m_to(to)
{
}

bool RenameSwatchCommand::redoOn(SwatchEditorPage *page)
{
    page->renameSwatch(m_row, m_to);
    return true;
}

bool RenameSwatchCommand::undoOn(SwatchEditorPage *page)
{
    page->renameSwatch(m_row, m_from);
    return true;
}
