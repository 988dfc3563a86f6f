#ifndef QT_RAVLIN_PLATFORM_NAMEDMUTEX_UNIX_H
#define QT_RAVLIN_PLATFORM_NAMEDMUTEX_UNIX_H

#include "kernelservices.h"

namespace qt_ravlin_kernel {

// The mutex half of the kernel services. Each function sets the last error
// the way the corresponding Windows function does.
HANDLE createMutex(bool initialOwner, const wchar_t *name);
HANDLE openMutex(const wchar_t *name);
DWORD waitForMutexes(DWORD count, const HANDLE *handles, bool waitAll, DWORD milliseconds);
bool releaseMutex(HANDLE handle);
bool closeMutexHandle(HANDLE handle);

} // namespace qt_ravlin_kernel

#endif
