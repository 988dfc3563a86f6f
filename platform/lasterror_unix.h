// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_LASTERROR_UNIX_H
#define QT_RAVLIN_PLATFORM_LASTERROR_UNIX_H

#include "kernelservices.h"

namespace qt_ravlin_kernel {

// The calling thread's last error, as GetLastError reports it. A failure sets
// errno too, so that callers reading either one see the cause.
void setLastError(DWORD code, int errnoValue);
DWORD lastError();
// Sets the last error that matches errno of a failed system call.
void failWithErrno(int errnoValue);

} // namespace qt_ravlin_kernel

#endif
