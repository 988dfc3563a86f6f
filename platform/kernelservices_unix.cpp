// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The kernel services on systems other than Windows: the entry points with
// the system's names. Names are checked here; the mutexes themselves live in
// the registry (mutexregistry_unix.h).
//
// The session number of a process is its user id: every process of one user
// shares it and processes of different users never do, which is what the
// callers rely on to keep the users' instances apart.

#include "kernelservices.h"

#include "lasterror_unix.h"
#include "mutexregistry_unix.h"

#include <cerrno>
#include <chrono>
#include <cwchar>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace qt_ravlin_kernel;

namespace {

// The key a non-empty mutex name is kept under, as the system's object
// namespace resolves it: "Local\" is the namespace of bare names, "Global\"
// one of its own, and no other directory exists, so any other backslash
// names a path that is not there. A namespace without a name names the
// directory itself, which is no mutex.
bool mutexKey(const wchar_t *name, std::wstring *key)
{
    static const wchar_t local[] = L"Local\\";
    static const wchar_t global[] = L"Global\\";
    constexpr std::size_t localSize = sizeof local / sizeof *local - 1;
    constexpr std::size_t globalSize = sizeof global / sizeof *global - 1;
    std::size_t size = std::wcslen(name);
    std::size_t nameStart = 0; // where the name proper starts
    if (size >= localSize && std::wmemcmp(name, local, localSize) == 0) {
        name += localSize;
        size -= localSize;
    } else if (size >= globalSize && std::wmemcmp(name, global, globalSize) == 0) {
        nameStart = globalSize;
    }
    if (size == nameStart) {
        setLastError(ERROR_INVALID_HANDLE, EINVAL);
        return false;
    }
    if (std::wmemchr(name + nameStart, L'\\', size - nameStart)) {
        setLastError(ERROR_PATH_NOT_FOUND, ENOENT);
        return false;
    }
    key->assign(name, size);
    return true;
}

} // namespace

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    std::wstring key;
    if (name && *name && !mutexKey(name, &key))
        return nullptr;
    return createMutex(initialOwner != FALSE, key);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    if (!name) {
        setLastError(ERROR_INVALID_PARAMETER, EINVAL);
        return nullptr;
    }
    std::wstring key;
    if (!mutexKey(name, &key))
        return nullptr;
    return openMutex(key);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return waitForMutexes(1, &handle, false, milliseconds);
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

void SetLastError(DWORD errorCode)
{
    setLastError(errorCode, errno);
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
