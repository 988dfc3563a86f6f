// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtlockedfile_p.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMessageLogger>

namespace QtLP_Private {

namespace {

constexpr int ReaderSlotCount = 64;

// A wait counts as acquired when it got the mutex, also from an owner that
// died while holding it.
bool acquired(DWORD result)
{
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

} // namespace

QtLockedFile::QtLockedFile()
    : QFile()
{
}

QtLockedFile::QtLockedFile(const QString &name)
    : QFile(name)
{
}

QtLockedFile::~QtLockedFile()
{
    // Released even when the file was closed in the meantime: a lock left
    // behind would keep its mutexes owned after the object is gone.
    if (isOpen())
        unlock();
    else
        releaseHeld();
    if (m_gate_mutex)
        CloseHandle(m_gate_mutex);
}

bool QtLockedFile::open(OpenMode mode)
{
    if (mode & QIODevice::Truncate) {
        QMessageLogger().warning("QtLockedFile::open(): Truncate mode not allowed.");
        return false;
    }
    return QFile::open(mode);
}

bool QtLockedFile::hasLock() const
{
    return m_held_kind != Unlocked;
}

QtLockedFile::LockKind QtLockedFile::lockKind() const
{
    return m_held_kind;
}

bool QtLockedFile::failedWithError() const
{
    return m_failed_with_error;
}

bool QtLockedFile::openDescriptor(int descriptor, const QString &path, OpenMode mode)
{
    if (mode & QIODevice::Truncate)
        return open(mode);
    if (!QFile::open(descriptor, mode, QFileDevice::AutoCloseHandle))
        return false;
    m_descriptor_path = path;
    m_mutex_base_name.clear();
    return true;
}

QString QtLockedFile::lockPath() const
{
    return m_descriptor_path.isEmpty() ? fileName() : m_descriptor_path;
}

HANDLE QtLockedFile::mutexHandle(int index, bool create)
{
    // A file opened on a descriptor has no name of its own: the path it was
    // opened for names the lock.
    if (m_mutex_base_name.isEmpty())
        m_mutex_base_name = QStringLiteral("QtLockedFile mutex ") + QFileInfo(lockPath()).absoluteFilePath().toLower();

    QString name = m_mutex_base_name;
    if (index >= 0)
        name += QString::number(index);
    const std::wstring wideName = name.toStdWString();

    if (create) {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, wideName.c_str());
        if (!mutex)
            qErrnoWarning("QtLockedFile::lock(): CreateMutex failed");
        return mutex;
    }
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, wideName.c_str());
    if (!mutex && GetLastError() != ERROR_FILE_NOT_FOUND)
        qErrnoWarning("QtLockedFile::lock(): OpenMutex failed");
    return mutex;
}

bool QtLockedFile::lock(LockKind kind, bool wait)
{
    // Every failure below that is not a wait running out is an error.
    m_failed_with_error = true;
    if (!isOpen()) {
        QMessageLogger().warning("QtLockedFile::lock(): file is not opened");
        return false;
    }
    if (kind == Unlocked)
        return unlock();
    if (kind != SharedLock && kind != ExclusiveLock)
        return false;
    if (kind == m_held_kind)
        return true;
    if (m_held_kind != Unlocked)
        unlock();

    if (!m_gate_mutex) {
        m_gate_mutex = mutexHandle(-1, true);
        if (!m_gate_mutex)
            return false;
    }

    const DWORD timeout = wait ? INFINITE : 0;
    const DWORD gateResult = WaitForSingleObject(m_gate_mutex, timeout);
    if (!acquired(gateResult)) {
        if (gateResult != WAIT_TIMEOUT)
            qErrnoWarning("QtLockedFile::lock(): WaitForSingleObject failed");
        else
            m_failed_with_error = false;
        return false;
    }

    return kind == SharedLock ? lockShared() : lockExclusive(timeout);
}

bool QtLockedFile::lockShared()
{
    // The gate is owned here. Take the lowest slot that is free or whose
    // holder is gone; slots owned by other readers are skipped.
    HANDLE slot = nullptr;
    bool ok = false;
    int freeSlot = -1;
    for (int i = 0; i < ReaderSlotCount; ++i) {
        HANDLE candidate = mutexHandle(i, false);
        if (!candidate) {
            freeSlot = i;
            break;
        }
        const DWORD result = WaitForSingleObject(candidate, 0);
        if (acquired(result)) {
            slot = candidate;
            ok = true;
            break;
        }
        if (result != WAIT_TIMEOUT)
            qErrnoWarning("QtLockedFile::lock(): WaitForSingleObject failed");
        CloseHandle(candidate);
    }

    if (!ok && freeSlot < 0) {
        QMessageLogger().warning("QtLockedFile::lock(): too many readers");
    } else if (!ok) {
        slot = mutexHandle(freeSlot, true);
        if (slot) {
            const DWORD result = WaitForSingleObject(slot, 0);
            ok = acquired(result);
            if (!ok && result != WAIT_TIMEOUT)
                qErrnoWarning("QtLockedFile::lock(): WaitForSingleObject failed");
            else if (!ok)
                m_failed_with_error = false;
        }
    }

    ReleaseMutex(m_gate_mutex);
    if (!ok) {
        if (slot)
            CloseHandle(slot);
        m_reader_mutex = nullptr;
        return false;
    }
    m_reader_mutex = slot;
    m_held_kind = SharedLock;
    return true;
}

bool QtLockedFile::lockExclusive(DWORD timeout)
{
    // The gate is owned here and stays owned, so no new reader can enter
    // while this waits for the existing ones. Slots that do not exist are
    // not created.
    for (int i = 0; i < ReaderSlotCount; ++i) {
        HANDLE slot = mutexHandle(i, false);
        if (slot)
            m_held_reader_mutexes.append(slot);
    }

    if (!m_held_reader_mutexes.isEmpty()) {
        const DWORD count = DWORD(m_held_reader_mutexes.size());
        const DWORD result = WaitForMultipleObjects(count, m_held_reader_mutexes.constData(), TRUE, timeout);
        // All slots are owned after a success, also when some of them were
        // abandoned by readers that died (reported with the first such index).
        const bool all = result == WAIT_OBJECT_0 || (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count);
        if (!all) {
            if (result != WAIT_TIMEOUT)
                qErrnoWarning("QtLockedFile::lock(): WaitForMultipleObjects failed");
            else
                m_failed_with_error = false;
            // Nothing was taken by the failed wait: close the slots without
            // releasing them, since a release could only hit a slot that this
            // thread holds through another object.
            for (HANDLE slot : qAsConst(m_held_reader_mutexes))
                CloseHandle(slot);
            m_held_reader_mutexes.clear();
            ReleaseMutex(m_gate_mutex);
            m_held_kind = Unlocked;
            return false;
        }
    }

    m_held_kind = ExclusiveLock;
    return true;
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        QMessageLogger().warning("QtLockedFile::unlock(): file is not opened");
        return false;
    }
    releaseHeld();
    return true;
}

void QtLockedFile::releaseHeld()
{
    switch (m_held_kind) {
    case Unlocked:
        return;
    case SharedLock:
        ReleaseMutex(m_reader_mutex);
        CloseHandle(m_reader_mutex);
        m_reader_mutex = nullptr;
        break;
    case ExclusiveLock:
        for (HANDLE slot : qAsConst(m_held_reader_mutexes)) {
            ReleaseMutex(slot);
            CloseHandle(slot);
        }
        m_held_reader_mutexes.clear();
        ReleaseMutex(m_gate_mutex);
        break;
    }
    m_held_kind = Unlocked;
}

} // namespace QtLP_Private
