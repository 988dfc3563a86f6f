// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_CORE_COMFAILUREINFO_H
#define QT_RAVLIN_CORE_COMFAILUREINFO_H

#include <qt_ravlin_core/qt_ravlin_core_export.h>

#include <QtCore/QString>

/**
 * Describes why an undo step failed. A forbidden failure means the step was
 * refused and nothing changed; any other failure is an error, after which the
 * state behind the stack is unknown.
 */
class QT_RAVLIN_CORE_EXPORT COMFailureInfo
{
public:
    /** No failure: not forbidden, empty message. */
    COMFailureInfo();
    /** A failure; @p message is the text meant for the user, and may be empty. */
    COMFailureInfo(bool forbidden, const QString &message);

    /** @return true when the step was refused and left everything unchanged. */
    bool forbidden() const;
    /** @return the text meant for the user. */
    QString message() const;

private:
    bool m_forbidden;
    QString m_message;
};

#endif
