// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_PRIVATEDIRECTORY_UNIX_H
#define QT_RAVLIN_PLATFORM_PRIVATEDIRECTORY_UNIX_H

#include <string>
#include <sys/types.h>

namespace qt_ravlin_kernel {

// The one directory private to the effective user that holds the named
// mutexes and the single-instance rendezvous (socket and lock file). It is
// chosen from the user id and an application sandbox's own record, never
// from variables a shell may change, so every process of a user agrees on it
// whatever its XDG_RUNTIME_DIR, TMPDIR or working directory. The candidates,
// tried in order (privatedirectoryplaces_unix.h):
//
// 1. inside a Flatpak application (its record "/.flatpak-info" names it),
//    "/run/user/<uid>/app/<app-id>/qt-ravlin", the one place that all
//    instances of the application share in every layout flatpak has used,
//    when /run/user/<uid>/app/<app-id> is a directory (not a symlink) owned
//    by the user and closed to group and others;
// 2. "/run/user/<uid>/qt-ravlin" when /run/user/<uid> is such a directory;
// 3. inside a Snap, "/run/user/<uid>/snap.<instance>/qt-ravlin" when that
//    parent is such a directory: reached only where the runtime directory
//    cannot be written, as the Snap's confinement has it;
// 4. "<home>/.qt-ravlin-<host>", with the home directory from the password
//    database, when that is a directory owned by the user that group and
//    others cannot write; <host> is the machine's name (letters, digits,
//    '.', '-' and '_' kept, anything else as '_'), so that a home shared by
//    several machines gives each machine its own directory;
// 5. otherwise there is none.
//
// A candidate whose parent is missing or unfit is passed over; so is one
// where the directory cannot be made, opened or written because the file
// system is read-only or access is denied (EROFS, EACCES: a sandbox's view
// of the host's places). Anything else wrong with the directory itself is an
// error, never a reason to go elsewhere.
//
// No candidate can be taken over by another user ahead of time: only the
// user (and root) can create entries in those parents. The parent is opened
// once and checked on its descriptor, and the directory is made, opened and
// checked through that descriptor, so a parent swapped for another directory
// at any moment leads to an error, never into someone else's directory. The
// directory is made with mode 0700 whatever the umask; it must be a real
// directory owned by the user with no access for group or others, or it is
// refused. One of ours that is too strict (left so by a process under a
// umask such as 0277) is given 0700 again.
//
// Every function here is thread-safe. Once a directory has been found it is
// kept, open, for the life of the process; a failure is tried again by the
// next call.

// A descriptor of the directory, or -1 (errno set) when none is safe.
int privateDirectory();

// The absolute path of the directory, or an empty string when none is safe;
// then problem, if given, says why in one sentence without a final period.
std::string privateDirectoryPath(std::string *problem = nullptr);

// A path that reaches the directory through its descriptor
// ("/proc/self/fd/<fd>") when the system has one: short whatever the path, and
// never resolved again through the directory's parents. Without one (no
// /proc, or one that does not lead to the descriptor) the unalterable path
// below, and an empty string when there is none either: the plain path alone
// is never offered, since another user may be able to redirect it.
std::string privateDirectoryShortPath();

// The directory's canonical path when nobody but the user and root can make
// it name anything else (every directory above it belongs to one of them and
// is closed to writing by others, or is sticky with an entry of theirs), else
// an empty string. Found once, on the first call, with or without /proc. It is only as good as the
// descriptor while the user's own processes leave the directory in place:
// anything that must never be created elsewhere uses the descriptor.
std::string privateDirectoryUnalterablePath();

// Opens name in the directory (given as a descriptor) without following a
// symlink. With O_CREAT in flags a new file gets exactly the mode, whatever
// the umask; an existing regular file of this user that the umask of an
// earlier process left without read and write for the user gets them back.
// Returns the descriptor, or -1 with errno set.
int openOwnFile(int directory, const char *name, int flags, mode_t mode);

// Creates (mode 0600) or opens the file name in the directory without
// following a symlink, checks that it is a regular file of this user, and
// closes it again. On success device and inode identify it, so that a later
// open by path can be checked to have reached the same file. On failure
// returns false and problem says why.
bool preparePrivateFile(const std::string &name, dev_t *device, ino_t *inode, std::string *problem);

// For tests of the mutexes: the directory is path instead of the choice above,
// with the same checks. Effective only before the first call of the others.
void usePrivateDirectoryForTesting(const std::string &path);

} // namespace qt_ravlin_kernel

#endif
