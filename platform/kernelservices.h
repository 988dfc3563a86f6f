// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_KERNELSERVICES_H
#define QT_RAVLIN_PLATFORM_KERNELSERVICES_H

// The kernel services the single-instance support is written against: named
// mutexes, waits, process and session ids. On Windows they are the system's
// own; elsewhere this folder implements them with the same observable
// behaviour, so the calling code is the same on every platform.
//
// Elsewhere than on Windows a named mutex is shared by the processes of one
// effective user. Its state lives in the directory private to that user that
// privatedirectory_unix.h chooses from the user id; when no such directory is
// safe to use (a symlink, another owner, open to others) the mutex calls fail
// with ERROR_ACCESS_DENIED. Names follow the system's rules:
// "Local\" names the same mutex as the bare name, "Global\" a namespace of
// its own, and any other backslash fails with ERROR_PATH_NOT_FOUND.
// Ownership is per thread and recursive; a mutex whose owner ended (thread
// exit, process exit, SIGKILL) is abandoned, and the next wait that gets it
// returns WAIT_ABANDONED. A mutex ends when its last handle closes, even
// while a thread owns it. Another process that keeps the mutex state locked
// (it is stopped, say) makes CreateMutexW and OpenMutexW fail with
// ERROR_TIMEOUT after a bounded time instead of blocking them.
// Handles are not inherited: a process started with fork and exec gets none,
// and in a child forked without exec the parent's handles are invalid, so
// that the child never keeps the parent's mutexes alive.
//
// Internal: never exported, never installed.

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>

using DWORD = std::uint32_t;
using BOOL = int;
using HANDLE = void *;
using LPCWSTR = const wchar_t *;
using LPSECURITY_ATTRIBUTES = void *;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
constexpr DWORD WAIT_ABANDONED = 0x00000080u;
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080u;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

constexpr DWORD SYNCHRONIZE = 0x00100000u;
constexpr DWORD MUTEX_MODIFY_STATE = 0x00000001u;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_TIMEOUT = 1460;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
HANDLE OpenMutexW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds);
BOOL ReleaseMutex(HANDLE mutex);
BOOL CloseHandle(HANDLE handle);
DWORD GetLastError();
void SetLastError(DWORD errorCode);
DWORD GetCurrentProcessId();
void Sleep(DWORD milliseconds);

// The session number of a process: the same for all processes of one user,
// different for different users.
BOOL ProcessIdToSessionId(DWORD processId, DWORD *sessionId);

#endif

#endif
