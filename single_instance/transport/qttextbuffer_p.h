// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTTEXTBUFFER_P_H
#define QT_RAVLIN_GUI_QTTEXTBUFFER_P_H

#include <QtCore/QtGlobal>

namespace QtLP_Private {

// The bytes of one message's text as they arrive. It grows with what has
// arrived, never to an announced length ahead of the bytes, so that a sender
// cannot make the receiver take memory by announcing it. Its memory comes
// from malloc, whose failure is an answer (null) rather than the end of the
// process: a receiver that runs out of memory drops one connection.
//
// Internal to the library: not exported, not installed.
class QtTextBuffer
{
public:
    QtTextBuffer() = default;
    ~QtTextBuffer();
    QtTextBuffer(const QtTextBuffer &) = delete;
    QtTextBuffer &operator=(const QtTextBuffer &) = delete;

    const char *data() const { return m_data; }
    qint64 size() const { return m_size; }

    // Room for count more bytes after the ones held, never making the
    // buffer larger than limit bytes in all; null when the memory cannot be
    // had (or count would pass the limit). The bytes written there count
    // once added().
    char *roomFor(qint64 count, qint64 limit);
    void added(qint64 count) { m_size += count; }
    // Gives the memory back.
    void clear();

private:
    char *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_capacity = 0;
};

// Whether size bytes can be had from the system at this moment: asked before
// handing a large block to a Qt container, whose failed allocation would end
// the process.
bool memoryAvailable(qint64 size);

} // namespace QtLP_Private

#endif
