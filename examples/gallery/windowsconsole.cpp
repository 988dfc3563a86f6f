// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "windowsconsole.h"

#include <QtCore/QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>

namespace {

// Gives a program that lacks standard streams those of its parent's console: handedOver tells
// which are missing, and only these are reopened.
bool handedOver(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

void useParentConsole()
{
    // Both are checked before attaching, so that they tell what the process was started with.
    const bool out = handedOver(STD_OUTPUT_HANDLE);
    const bool err = handedOver(STD_ERROR_HANDLE);
    if (out && err)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from Explorer: nobody would read the text
    if (!out && std::freopen("CONOUT$", "w", stdout) == nullptr)
        return;
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}
#else
void useParentConsole() { }
#endif
