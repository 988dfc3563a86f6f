// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_CORE_QTUNDOCOMMAND_H
#define QT_RAVLIN_CORE_QTUNDOCOMMAND_H

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qt_ravlin_core_export.h>

#include <QtCore/QString>

class QtUndoCommandPrivate;

/**
 * One step that a QtUndoStack can redo and undo. Derive from it and override
 * redo() and undo(); a step that cannot be done returns false, and may call
 * setFailure() first to say why.
 *
 * Once pushed, a command belongs to its stack, which deletes it.
 */
class QT_RAVLIN_CORE_EXPORT QtUndoCommand
{
public:
    /** A step with the given description (the text shown after "Undo" or "Redo"). */
    explicit QtUndoCommand(const QString &description = QString());
    virtual ~QtUndoCommand();

    QString description() const;
    /** Changes the description; a stack holding the command reports the new text at once. */
    void setDescription(const QString &description);

    /**
     * Does (or does again) the step. The default does nothing and succeeds.
     * @return false when the step failed; describe the failure with setFailure()
     * before returning, otherwise it counts as an error with an empty message.
     */
    virtual bool redo();

    /** Takes the step back. Same contract as redo(). */
    virtual bool undo();

protected:
    /**
     * Describes why the running redo() or undo() fails. Only read when that call
     * returns false; every call starts with no failure described.
     */
    void setFailure(const COMFailureInfo &failure);

private:
    friend class QtUndoCommandPrivate;

    QtUndoCommand(const QtUndoCommand &) = delete;
    QtUndoCommand &operator=(const QtUndoCommand &) = delete;

    // The private part lives inside the command, so that a command costs one
    // allocation, while its layout stays out of this header. The room fits
    // it with Qt 5's and Qt 6's (larger) strings alike, with space to grow.
    alignas(void *) unsigned char d_storage[12 * sizeof(void *)];
};

#endif
