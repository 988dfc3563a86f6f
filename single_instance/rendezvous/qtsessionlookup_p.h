// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTSESSIONLOOKUP_P_H
#define QT_RAVLIN_GUI_QTSESSIONLOOKUP_P_H

#include "kernelservices.h"

// Run-time look-up of ProcessIdToSessionId, which gives the local peer the
// session part of its server name. Internal: not exported, not installed.

namespace QtLP_Private {

#ifdef _WIN32
using ProcessIdToSessionIdFunction = BOOL(WINAPI *)(DWORD, DWORD *);
#else
using ProcessIdToSessionIdFunction = BOOL (*)(DWORD, DWORD *);
#endif

// The entry point of ProcessIdToSessionId, or null when the system does not
// provide one (the server name then has no session suffix).
ProcessIdToSessionIdFunction lookUpProcessIdToSessionId();

} // namespace QtLP_Private

#endif
