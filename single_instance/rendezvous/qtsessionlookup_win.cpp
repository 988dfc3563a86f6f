// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtsessionlookup_p.h"

#include <QtCore/QLibrary>

namespace QtLP_Private {

ProcessIdToSessionIdFunction lookUpProcessIdToSessionId()
{
    // Resolved by name so that the library still loads on systems without it.
    return reinterpret_cast<ProcessIdToSessionIdFunction>(
        QLibrary::resolve(QStringLiteral("kernel32"), "ProcessIdToSessionId"));
}

} // namespace QtLP_Private
