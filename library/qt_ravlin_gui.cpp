// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qt_ravlin_gui.h"

namespace {

// Eight bytes that only callers give a meaning to; this build leaves them zero.
const unsigned char versionRecord[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };

} // namespace

extern "C" const void *GetDLLVersion_qt_ravlin()
{
    return versionRecord;
}

// Both constants live in this one translation unit, where C++ constructs them
// in order of definition: OPT_MULTI can rely on OPTNAME_MULTI being ready.
const std::string OPTNAME_MULTI("multi");
const std::string OPT_MULTI = std::string("--") + OPTNAME_MULTI;
