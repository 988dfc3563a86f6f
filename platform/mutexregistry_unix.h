// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_MUTEXREGISTRY_UNIX_H
#define QT_RAVLIN_PLATFORM_MUTEXREGISTRY_UNIX_H

#include "kernelservices.h"

#include <string>

namespace qt_ravlin_kernel {

// The mutexes of this process: handles, the objects behind them (one per
// name, shared by all handles to it), their owning threads and the waits.
// Each function sets the last error the way the corresponding Windows
// function does. Names arrive checked; an empty name makes an unnamed mutex.
HANDLE createMutex(bool initialOwner, const std::wstring &name);
HANDLE openMutex(const std::wstring &name);
DWORD waitForMutexes(DWORD count, const HANDLE *handles, bool waitAll, DWORD milliseconds);
bool releaseMutex(HANDLE handle);
bool closeMutexHandle(HANDLE handle);

} // namespace qt_ravlin_kernel

#endif
