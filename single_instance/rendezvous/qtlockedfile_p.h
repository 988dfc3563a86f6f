// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTLOCKEDFILE_P_H
#define QT_RAVLIN_GUI_QTLOCKEDFILE_P_H

#include "kernelservices.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace QtLP_Private {

// A file that can also hold an advisory lock shared with other processes:
// either shared (up to 64 readers at a time) or exclusive (one holder, no
// readers). The file's bytes are never locked; the lock is made of named
// mutexes derived from the file's absolute path, so every process that opens
// the same path shares one lock.
//
// Mutex ownership belongs to the calling thread: lock, unlock and the
// destruction of a locked object must run on the same thread. Two objects on
// the same path in one thread do not exclude each other.
//
// Internal to the library: not exported, not installed.
class QtLockedFile : public QFile
{
public:
    enum LockKind { Unlocked = 0, SharedLock = 1, ExclusiveLock = 2 };

    QtLockedFile();
    explicit QtLockedFile(const QString &name);
    // Releases a held lock (also when the file was closed meanwhile), closes
    // the mutex handles and then the file. The file is never removed.
    ~QtLockedFile() override;

    using QFile::open;
    // Opens as QFile does, but refuses (with a warning) any mode that
    // includes truncation; the file then stays closed.
    bool open(OpenMode mode) override;
    // Takes over a descriptor already open on the file at path (closed with
    // the file), so that the file is opened only once; the lock is the one
    // of path, as if path had been opened. No truncation either.
    bool openDescriptor(int descriptor, const QString &path, OpenMode mode);
    // The path given to openDescriptor(), else fileName().
    QString lockPath() const;

    // Takes a lock of the given kind; with wait false it never blocks, and a
    // lock held elsewhere makes it fail silently. The file must be open (else
    // a warning and false). Returns true when the kind is held on return;
    // after a failure nothing is held. Asking for the kind already held
    // returns true at once; changing between shared and exclusive unlocks
    // first (not atomic); Unlocked acts as unlock(); a value outside LockKind
    // returns false.
    bool lock(LockKind kind, bool wait);
    // Releases whatever lock is held. On a closed file: a warning, false, and
    // the lock stays held.
    bool unlock();

    bool hasLock() const;
    LockKind lockKind() const;
    // After lock() returned false: true when the attempt broke (file not
    // open, a mutex that could not be made or waited on, too many readers, a
    // kind outside LockKind), false when the lock is simply held elsewhere.
    bool failedWithError() const;

private:
    // Opens (create false) or creates the gate mutex (index -1) or reader
    // slot index; null when it does not exist or cannot be made.
    HANDLE mutexHandle(int index, bool create);
    bool lockShared();
    bool lockExclusive(DWORD timeout);
    void releaseHeld();

    HANDLE m_gate_mutex = nullptr;
    HANDLE m_reader_mutex = nullptr;
    QVector<HANDLE> m_held_reader_mutexes;
    QString m_mutex_base_name;
    QString m_descriptor_path;
    LockKind m_held_kind = Unlocked;
    bool m_failed_with_error = false;
};

} // namespace QtLP_Private

#endif
