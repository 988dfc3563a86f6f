// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_FOCUSCHAIN_H
#define QT_RAVLIN_TESTS_FOCUSCHAIN_H

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

// Puts a line edit at editPos in host, a shown window that holds target,
// and checks that Tab takes the focus from the edit to target and back.
// A failure is reported through QTest; the caller checks
// QTest::currentTestFailed().
inline void checkTabReachesAndLeaves(QWidget *host, QWidget *target, const QPoint &editPos)
{
    auto *edit = new QLineEdit(host);
    edit->move(editPos);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
}

#endif
