// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_PAGESTEP_H
#define RAVLIN_GALLERY_PAGESTEP_H

#include "quotedname.h"

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qtundocommand.h>

#include <QtCore/QPointer>

// The base of a gallery page's steps: they reach their page through a
// guarded pointer and fail, as an error, once the page is gone.
template <class Page>
class PageStep : public QtUndoCommand
{
public:
    PageStep(Page *page, const QString &description, const QString &pageGone)
        : QtUndoCommand(description)
        , m_page(page)
        , m_pageGone(pageGone)
    {
    }

    bool redo() final { return pageAlive() && redoOn(m_page); }
    bool undo() final { return pageAlive() && undoOn(m_page); }

protected:
    virtual bool redoOn(Page *page) = 0;
    virtual bool undoOn(Page *page) = 0;

private:
    bool pageAlive()
    {
        if (!m_page)
            setFailure(COMFailureInfo(true, m_pageGone));
        return !m_page.isNull();
    }

    QPointer<Page> m_page;
    QString m_pageGone;
};

#endif
