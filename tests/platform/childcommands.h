// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_PLATFORM_CHILDCOMMANDS_H
#define QT_RAVLIN_TESTS_PLATFORM_CHILDCOMMANDS_H

#include "kernelservices.h"

#include <functional>
#include <istream>
#include <string>
#include <vector>

// Child mode of the kernel-service tests: one command per line on standard
// input, one reply line on standard output, every mutex operation through
// the Windows names of the services. Handles are numbered from 0 in the
// order the child got them.
//   create <owner 0|1> <name>   -> <handle index or -1> <last error>
//   open <name>                 -> <handle index or -1> <last error>
//   wait <h> <ms>               -> <wait result>
//   waitall <ms> <h>...         -> <wait result>
//   release <h>                 -> <0|1> <last error>
//   releaselater <h> <ms>       -> (sleeps, releases) <0|1>
//   close <h>                   -> <0|1>
//   session                     -> <0|1> <session number>
//   exit                        -> ends the process without closing anything
//
// A test program may add commands of its own: the extension gets the
// command word, the rest of the line and the handles, writes its reply and
// returns true, or returns false for a command it does not know either.
using ChildExtension
    = std::function<bool(const std::string &command, std::istream &arguments, const std::vector<HANDLE> &handles)>;

int childMain(const ChildExtension &extension = ChildExtension());

#endif
