// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_NAMEINDEX_UNIX_H
#define QT_RAVLIN_PLATFORM_NAMEINDEX_UNIX_H

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace qt_ravlin_kernel {

// A count of mutex files per bucket of names, shared by all processes of the
// user through a small mapped file in the private directory. It lets a look-up
// of a name that has no file answer without touching the file system, which is
// what most look-ups are (the free reader slots of a locked file).
//
// Files are counted before they are created and uncounted after they are
// removed, so a crash can leave a count too high (the look-up then takes the
// slow path) but never too low. Without the index every look-up takes the
// slow path.

constexpr unsigned NameBucketCount = 4096;

// Mutex files are named "m1-<bucket, 3 hex digits>-<SHA-256 of the name, 64
// hex digits>". The "1" is the version of this layout (file names, bucket
// function, index and the bytes of a mutex file); another version never
// counts or removes these files.
constexpr char MutexFilePrefix[] = "m1-";
// The index itself, of the same layout version; its first byte is locked
// while a process sets the index up.
constexpr char NameIndexFileName[] = "index-1";
constexpr off_t NameIndexLockByte = 0;

unsigned nameBucket(const std::wstring &name);
// False only when no file of that bucket exists.
bool indexMayContain(int directory, unsigned bucket);
// False when the index is not available (errno set); no file may be created
// then.
bool indexAdd(int directory, unsigned bucket);
void indexRemove(int directory, unsigned bucket);
// True at most once per process, and only when no process of the user has
// swept the directory for files left by dead holders in the last half
// minute; the caller then does the sweep and reports removals with
// indexRemove.
bool indexSweepDue(int directory);
// The bucket a mutex file name belongs to, or -1 for other files.
int bucketOfFileName(const char *fileName);

} // namespace qt_ravlin_kernel

#endif
