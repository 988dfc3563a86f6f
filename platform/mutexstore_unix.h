// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_MUTEXSTORE_UNIX_H
#define QT_RAVLIN_PLATFORM_MUTEXSTORE_UNIX_H

#include <string>
#include <sys/types.h>

namespace qt_ravlin_kernel {

// The bytes of a mutex file that carry its state (mutexstore_unix.cpp
// describes them).
constexpr off_t ExistenceByte = 0;
constexpr off_t OwnershipByte = 1;
constexpr off_t StateByte = 2;
constexpr off_t MetaByte = 3;

// The cross-process half of a named mutex: one process's membership in the
// holders of a name, through the name's file in the per-user private
// directory. The calls are not synchronised with each other; the registry
// makes them under its lock.
class MutexFile
{
public:
    enum class Disposition { CreateOrOpen, OpenExisting };
    enum class Take { Taken, Busy, Failed };

    // Joins the holders of the name. On failure returns null with the last
    // error set (ERROR_FILE_NOT_FOUND for a missing name with OpenExisting,
    // ERROR_TIMEOUT when another process keeps the name's file locked). On
    // success *existed tells whether the name existed before; a new name is
    // owned at once when takeOwnership is true.
    static MutexFile *join(const std::wstring &name, Disposition disposition, bool takeOwnership, bool *existed);
    // Closes the file, which drops every lock held on it without telling
    // anyone: what leave() does not do is left to the next look-up or sweep.
    ~MutexFile();

    MutexFile(const MutexFile &) = delete;
    MutexFile &operator=(const MutexFile &) = delete;

    // Leaves the holders of the name; the last one removes the file.
    // Ownership, if taken, is kept. Returns whether other processes still
    // hold the name.
    bool leave();
    // Joins again after leave(), if the name still exists in the same file.
    bool rejoin();

    // Tries to take ownership without waiting.
    Take tryTake();
    // Whether another process owns the mutex now.
    bool ownedElsewhere() const;
    // Completes a take: returns whether the previous owner went away without
    // releasing (the mutex was abandoned) and records the new ownership.
    bool markOwned();
    // Gives ownership back as a release does.
    void release();
    // Gives ownership up without a release, so the next owner sees the mutex
    // abandoned; also undoes a take that was not completed.
    void dropOwnership();

private:
    MutexFile(int fd, std::string fileName, unsigned bucket);

    const int m_fd;
    const std::string m_fileName;
    const unsigned m_bucket;
};

// The name of the file that holds the named mutex in the private directory.
std::string mutexFileName(const std::wstring &name);

} // namespace qt_ravlin_kernel

#endif
