// The kernel services on systems other than Windows. The mutexes live in
// namedmutex_unix.cpp; this file holds the entry points and the small
// services around them.
//
// The session number of a process is its user id: every process of one user
// shares it and processes of different users never do, which is what the
// callers rely on to keep the users' instances apart.

#include "kernelservices.h"

#include "lasterror.h"
#include "namedmutex_unix.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {
thread_local DWORD currentError = ERROR_SUCCESS;
}

void setLastError(DWORD code, int errnoValue)
{
    currentError = code;
    if (code != ERROR_SUCCESS)
        errno = errnoValue;
}

DWORD lastError()
{
    return currentError;
}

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
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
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

} // namespace qt_ravlin_kernel

using namespace qt_ravlin_kernel;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    return createMutex(initialOwner != FALSE, name);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    return openMutex(name);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return waitForMutexes(1, &handle, true, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds)
{
    return waitForMutexes(count, handles, waitAll != FALSE, milliseconds);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    return releaseMutex(mutex) ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE handle)
{
    return closeMutexHandle(handle) ? TRUE : FALSE;
}

DWORD GetLastError()
{
    return lastError();
}

DWORD GetCurrentProcessId()
{
    return DWORD(getpid());
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

BOOL ProcessIdToSessionId(DWORD processId, DWORD *sessionId)
{
    if (!sessionId) {
        setLastError(ERROR_INVALID_PARAMETER, EINVAL);
        return FALSE;
    }
    if (processId == DWORD(getpid())) {
        *sessionId = DWORD(geteuid());
        setLastError(ERROR_SUCCESS, 0);
        return TRUE;
    }
    // Another process: the owner of its /proc entry is its effective user.
    struct stat info;
    const std::string path = "/proc/" + std::to_string(processId);
    if (stat(path.c_str(), &info) != 0) {
        setLastError(ERROR_INVALID_PARAMETER, errno);
        return FALSE;
    }
    *sessionId = DWORD(info.st_uid);
    setLastError(ERROR_SUCCESS, 0);
    return TRUE;
}
