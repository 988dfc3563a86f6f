// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtsessionlookup_p.h"

namespace QtLP_Private {

ProcessIdToSessionIdFunction lookUpProcessIdToSessionId()
{
    // The kernel-services layer always provides it: one number per user.
    return &::ProcessIdToSessionId;
}

} // namespace QtLP_Private
