// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "childcommands.h"

#ifndef _WIN32
#include "privatedirectory_unix.h"
#endif

#include <QtCore/QString>

#include <cstdlib>
#include <iostream>
#include <sstream>

// The built-in commands all run on the calling thread, so that one thread owns every mutex they
// acquire. The loop ends at end of input, so a parent that closes the pipe also ends the child.
// Replies go out with std::endl because the parent blocks until it has the whole line.
int childMain(const ChildExtension &extension)
{
#ifndef _WIN32
    // The tests that look at the store's files, or run as another user,
    // give the child a store of its own. Only the test child reads this.
    if (const char *store = std::getenv("KERNELSERVICES_STORE"))
        qt_ravlin_kernel::usePrivateDirectoryForTesting(store);
#endif
    std::vector<HANDLE> handles;
    // An index outside the list becomes a null handle, so the service itself gives the answer and
    // the vector is never read out of bounds.
    auto handleAt = [&](int index) -> HANDLE {
        return index >= 0 && index < int(handles.size()) ? handles[std::size_t(index)] : nullptr;
    };
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "create" || command == "open") {
            int owner = 0;
            if (command == "create")
                in >> owner;
            std::string name;
            // The name is the rest of the line because names contain blanks; std::ws drops only
            // the separator before it.
            std::getline(in >> std::ws, name);
            const std::wstring wideName = QString::fromUtf8(name.c_str()).toStdWString();
            HANDLE handle = command == "create" ? CreateMutexW(nullptr, owner ? TRUE : FALSE, wideName.c_str())
                                                : OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, wideName.c_str());
            // Read before anything else can change it. A create that meets an existing mutex gives
            // a valid handle and ERROR_ALREADY_EXISTS together.
            const DWORD error = GetLastError();
            int index = -1;
            if (handle) {
                // Closed handles keep their place, so numbers never shift: after "open" and "close
                // 0" the next open replies with index 1.
                handles.push_back(handle);
                index = int(handles.size()) - 1;
            }
            std::cout << index << " " << error << std::endl;
        } else if (command == "wait") {
            int index = -1;
            DWORD ms = 0;
            in >> index >> ms;
            std::cout << WaitForSingleObject(handleAt(index), ms) << std::endl;
        } else if (command == "waitall") {
            DWORD ms = 0;
            in >> ms;
            std::vector<HANDLE> list;
            int index;
            // Reads until the line is used up: "waitall 0 2 3" waits 0 ms for handles 2 and 3.
            while (in >> index)
                list.push_back(handleAt(index));
            std::cout << WaitForMultipleObjects(DWORD(list.size()), list.data(), TRUE, ms) << std::endl;
        } else if (command == "release") {
            int index = -1;
            in >> index;
            // A release that succeeds leaves the last error as it was.
            SetLastError(ERROR_SUCCESS);
            const BOOL ok = ReleaseMutex(handleAt(index));
            std::cout << ok << " " << GetLastError() << std::endl;
        } else if (command == "releaselater") {
            int index = -1;
            DWORD ms = 0;
            in >> index >> ms;
            Sleep(ms);
            std::cout << ReleaseMutex(handleAt(index)) << std::endl;
        } else if (command == "close") {
            int index = -1;
            in >> index;
            std::cout << CloseHandle(handleAt(index)) << std::endl;
        } else if (command == "session") {
            DWORD session = 0;
            const BOOL ok = ProcessIdToSessionId(GetCurrentProcessId(), &session);
            std::cout << ok << " " << session << std::endl;
        } else if (command == "exit") {
            std::cout.flush();
            // Skips destructors and exit handlers, so mutexes still owned are left for the end of
            // the process to deal with.
            std::_Exit(0);
        } else if (!extension || !extension(command, in, handles)) {
            std::cout << "unknown" << std::endl;
        }
    }
    return 0;
}
