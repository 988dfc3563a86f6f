// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "comfailureinfo.h"

// Carries the outcome of a failed undo step as a fixed pair, a refusal flag and a message, set at
// construction and then only read or replaced whole by assignment.
COMFailureInfo::COMFailureInfo()
    : m_forbidden(false)
{
}

COMFailureInfo::COMFailureInfo(bool forbidden, const QString &message)
    : m_forbidden(forbidden)
    , m_message(message)
{
}

bool COMFailureInfo::forbidden() const
{
    return m_forbidden;
}

QString COMFailureInfo::message() const
{
    return m_message;
}
