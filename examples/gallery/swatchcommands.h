// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_SWATCHCOMMANDS_H
#define RAVLIN_GALLERY_SWATCHCOMMANDS_H

#include "pagestep.h"

#include <QtGui/QColor>

class SwatchEditorPage;

// One named colour of the editor's list.
struct Swatch
{
    QString name;
    QColor color;
    // How the swatch's adding behaves when it is taken back; see AddSwatchCommand.
    enum Kind { Plain, Locked, Fragile } kind = Plain;
};

// The base of the editor's steps.
class SwatchCommand : public PageStep<SwatchEditorPage>
{
public:
    SwatchCommand(SwatchEditorPage *editor, const QString &description);
};

// Adds a swatch at a row. Taking back a locked swatch is refused (a forbidden
// failure: nothing changes and the history stays); taking back a fragile one
// fails with an error, after which the undo manager resets the history.
class AddSwatchCommand : public SwatchCommand
{
public:
    AddSwatchCommand(SwatchEditorPage *editor, int row, const Swatch &swatch);

protected:
    bool redoOn(SwatchEditorPage *editor) override;
    bool undoOn(SwatchEditorPage *editor) override;

private:
    int m_row;
    Swatch m_swatch;
};

// Removes the swatch at a row; undo puts it back.
class RemoveSwatchCommand : public SwatchCommand
{
public:
    RemoveSwatchCommand(SwatchEditorPage *editor, int row);

protected:
    bool redoOn(SwatchEditorPage *editor) override;
    bool undoOn(SwatchEditorPage *editor) override;

private:
    int m_row;
    Swatch m_swatch;
};

// Gives the swatch at a row a new name.
class RenameSwatchCommand : public SwatchCommand
{
public:
    RenameSwatchCommand(SwatchEditorPage *editor, int row, const QString &from, const QString &to);

protected:
    bool redoOn(SwatchEditorPage *editor) override;
    bool undoOn(SwatchEditorPage *editor) override;

private:
    int m_row;
    QString m_from;
    QString m_to;
};

#endif
