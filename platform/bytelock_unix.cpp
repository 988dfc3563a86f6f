// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "bytelock_unix.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>

namespace qt_ravlin_kernel {

namespace {

struct flock byteRequest(short type, off_t offset)
{
    struct flock request;
    std::memset(&request, 0, sizeof request);
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = offset;
    request.l_len = 1;
    return request;
}

} // namespace

bool lockByte(int fd, short type, off_t offset)
{
    struct flock request = byteRequest(type, offset);
    int result;
    do {
        result = fcntl(fd, F_OFD_SETLK, &request);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

bool lockByteWithinBound(int fd, short type, off_t offset)
{
    // Polled rather than F_OFD_SETLKW, which has no time limit. The locks
    // waited for are held for a few system calls, so the first pauses are
    // short.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + InternalLockBound;
    std::chrono::microseconds pause(20);
    const std::chrono::microseconds longestPause(2000);
    while (!lockByte(fd, type, offset)) {
        if (errno != EAGAIN && errno != EACCES)
            return false;
        if (Clock::now() >= deadline) {
            errno = ETIMEDOUT;
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, longestPause);
    }
    return true;
}

void unlockByte(int fd, off_t offset)
{
    lockByte(fd, F_UNLCK, offset);
}

bool othersLockByte(int fd, off_t offset)
{
    struct flock request = byteRequest(F_WRLCK, offset);
    if (fcntl(fd, F_OFD_GETLK, &request) != 0)
        return true;
    return request.l_type != F_UNLCK;
}

} // namespace qt_ravlin_kernel
