// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "lasterror_unix.h"

#include <cerrno>

namespace qt_ravlin_kernel {

namespace {

// Keeps a last-error code for each thread and sets errno beside it on failure; failWithErrno()
// derives the code from an errno value and hands both to setLastError().
thread_local DWORD currentError = ERROR_SUCCESS;

DWORD errorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ELOOP:
    case ENOTDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ETIMEDOUT:
        return ERROR_TIMEOUT;
    // Running out of memory, disk space, descriptors or locks gives one code; errno still tells
    // them apart.
    case ENOMEM:
    case ENOSPC:
    case EMFILE:
    case ENFILE:
    case ENOLCK:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

} // namespace

void setLastError(DWORD code, int errnoValue)
{
    currentError = code;
    // Success leaves errno untouched, so the 0 passed along with ERROR_SUCCESS is never stored.
    if (code != ERROR_SUCCESS)
        errno = errnoValue;
}

DWORD lastError()
{
    return currentError;
}

void failWithErrno(int errnoValue)
{
    setLastError(errorFromErrno(errnoValue), errnoValue);
}

} // namespace qt_ravlin_kernel
