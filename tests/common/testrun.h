// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TESTRUN_H
#define QT_RAVLIN_TESTS_TESTRUN_H

class QObject;

namespace TestRun {

// The exit status of a suite whose every test function skipped and none
// failed; CTest reports it as a skip (SKIP_RETURN_CODE).
constexpr int AllSkipped = 77;

// Runs the test functions of testObject as QTest::qExec() does and returns
// its status, or AllSkipped when nothing failed and nothing but the
// suite's own set-up and tidy-up passed while something skipped.
int exec(QObject *testObject, int argc, char *argv[]);

} // namespace TestRun

#endif
