// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_SANDBOXRECORD_UNIX_H
#define QT_RAVLIN_PLATFORM_SANDBOXRECORD_UNIX_H

#include <string>

namespace qt_ravlin_kernel {

// What an application sandbox says about the process, for the choice of the
// private directory (privatedirectory_unix.h).

// The application id that the Flatpak sandbox around this process names in
// its own record, "/.flatpak-info" ("name=" in the "[Application]" group),
// or an empty string outside a Flatpak application. The record lies in the
// root directory, where only whoever made the root can have put it (flatpak
// writes it, read-only inside); the environment has no say. An id that is
// not a plain name (letters, digits, '.', '-', '_'; at most 255 bytes; no
// leading '.') counts as none.
std::string flatpakApplicationId();

// The Snap instance name (SNAP_INSTANCE_NAME, set by snapd as it starts the
// application) when it is a plain snap name (lower-case letters, digits, '-'
// and an optional "_<key>"), else an empty string. An environment variable:
// good only for choosing among places that the confinement lets the
// process write, never for choosing what other processes would reach.
std::string snapInstanceName();

} // namespace qt_ravlin_kernel

#endif
