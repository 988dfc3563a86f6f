#ifndef QT_RAVLIN_PLATFORM_LASTERROR_H
#define QT_RAVLIN_PLATFORM_LASTERROR_H

#include "kernelservices.h"

namespace qt_ravlin_kernel {

// Sets the calling thread's last error and errno together, so that callers
// reading either one see the cause of a failure.
void setLastError(DWORD code, int errnoValue);
// Maps errno values of failed system calls to the codes GetLastError reports.
DWORD errorFromErrno(int errnoValue);
DWORD lastError();

} // namespace qt_ravlin_kernel

#endif
