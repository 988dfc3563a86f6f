// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TESTMAIN_H
#define QT_RAVLIN_TESTS_TESTMAIN_H

#include "testrun.h"

#include <QtTest/QtTest>

// Like QTEST_MAIN, but the tests run headless (offscreen platform) unless the
// environment names a platform of its own, such as xcb under Xvfb. Pixels are
// read at a device pixel ratio of 1 on Qt 5 and Qt 6 alike: Qt 6 would
// otherwise follow a high-DPI screen's ratio, which Qt 5 ignores. A suite that
// skipped all its functions exits with TestRun::AllSkipped.
#define QT_RAVLIN_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))                                                  \
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");                                                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return TestRun::exec(&tc, argc, argv);                                                                         \
    }

#endif
