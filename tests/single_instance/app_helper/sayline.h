// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_SAYLINE_H
#define QT_RAVLIN_TESTS_SAYLINE_H

#include <QtCore/QByteArray>

#include <cstdio>

// One line of a helper program's replies on standard output, flushed at
// once so that the test reading it never waits for a buffer to fill.
inline void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

#endif
