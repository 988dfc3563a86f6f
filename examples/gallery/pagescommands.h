// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_PAGESCOMMANDS_H
#define RAVLIN_GALLERY_PAGESCOMMANDS_H

#include "pagestep.h"

#include <memory>

class PagesPage;
class QWidget;

// Puts a page into the container or takes it out. While the page is out the
// step holds it, and deletes it with itself.
class MovePageCommand : public PageStep<PagesPage>
{
public:
    enum Direction { PutIn, TakeOut };

    // A step that puts @p widget in at @p index (PutIn), or takes out the
    // page at @p index (TakeOut, with a null widget), when it is done.
    MovePageCommand(PagesPage *page, Direction direction, int index, QWidget *widget, const QString &description);
    ~MovePageCommand() override;

protected:
    bool redoOn(PagesPage *page) override;
    bool undoOn(PagesPage *page) override;

private:
    bool move(PagesPage *page, bool putIn);

    Direction m_direction;
    int m_index;
    std::unique_ptr<QWidget> m_held;
};

// Gives the page at an index a new title.
class RenamePageCommand : public PageStep<PagesPage>
{
public:
    RenamePageCommand(PagesPage *page, int index, const QString &from, const QString &to);

protected:
    bool redoOn(PagesPage *page) override;
    bool undoOn(PagesPage *page) override;

private:
    int m_index;
    QString m_from;
    QString m_to;
};

#endif
