// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_BYTELOCK_UNIX_H
#define QT_RAVLIN_PLATFORM_BYTELOCK_UNIX_H

#include <chrono>
#include <sys/types.h>

namespace qt_ravlin_kernel {

// Open-file-description locks on single bytes of a file. The kernel drops
// them when the last descriptor of the description closes, which includes
// the death of the process (SIGKILL too), so no lock outlives its holder.

// How long a short critical section of another process (on a mutex file or
// on the name index) is waited for. A holder that is stopped or hangs makes
// the waiting call fail after this time instead of blocking it for good.
constexpr std::chrono::milliseconds InternalLockBound(2000);

// Takes a read (F_RDLCK) or write (F_WRLCK) lock without waiting; false with
// errno set when another description holds a conflicting lock or on error.
bool lockByte(int fd, short type, off_t offset);
// As lockByte, but waits up to InternalLockBound for a conflicting lock to
// go; false with errno ETIMEDOUT when the time ran out.
bool lockByteWithinBound(int fd, short type, off_t offset);
void unlockByte(int fd, off_t offset);
// Whether another open file description holds any lock on the byte. When
// that cannot be told, the answer is yes, which is the safe side.
bool othersLockByte(int fd, off_t offset);

} // namespace qt_ravlin_kernel

#endif
