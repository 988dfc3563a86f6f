// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qttextbuffer_p.h"

#include <cstdlib>

namespace QtLP_Private {

namespace {

// The first block; then the buffer doubles, so that a long text is copied
// a few times at most (and large blocks are moved by the system's page
// tables rather than copied).
constexpr qint64 firstCapacity = 64 * 1024;

} // namespace

QtTextBuffer::~QtTextBuffer()
{
    std::free(m_data);
}

char *QtTextBuffer::roomFor(qint64 count, qint64 limit)
{
    const qint64 needed = m_size + count;
    if (count < 0 || needed > limit)
        return nullptr;
    if (needed > m_capacity) {
        const qint64 capacity = qMin(limit, qMax(needed, qMax(firstCapacity, 2 * m_capacity)));
        void *grown = std::realloc(m_data, size_t(qMax<qint64>(capacity, 1)));
        if (!grown)
            return nullptr;
        m_data = static_cast<char *>(grown);
        m_capacity = capacity;
    }
    return m_data + m_size;
}

void QtTextBuffer::clear()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

bool memoryAvailable(qint64 size)
{
    // Through a volatile pointer: the compiler may not take the block as
    // granted and leave the request out.
    void *volatile probe = std::malloc(size_t(qMax<qint64>(size, 1)));
    const bool granted = probe != nullptr;
    std::free(probe);
    return granted;
}

} // namespace QtLP_Private
