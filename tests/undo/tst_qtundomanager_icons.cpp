// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Built with a resource file that provides the undo and redo images, so that
// the actions find them as the application's own resources.
#include "testmain.h"
#include "warningcollector.h"

#include <qt_ravlin_gui/qtundomanager.h>

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

#include <memory>

class IconTestManager : public QtUndoManager
{
    Q_OBJECT

public:
    IconTestManager() = default;
};

class tst_QtUndoManagerIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionsTakeTheApplicationsImages_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("undo from the second path") << true << QColor(Qt::red);
        QTest::addRow("redo from the first path") << false << QColor(Qt::green);
    }

    void actionsTakeTheApplicationsImages()
    {
        QFETCH(bool, undo);
        QFETCH(QColor, colour);
        IconTestManager manager;
        WarningCollector collector;
        std::unique_ptr<QAction> action(undo ? manager.createUndoAction(nullptr) : manager.createRedoAction(nullptr));

        QVERIFY(!action->icon().isNull());
        const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixelColor(8, 8), colour);
        QVERIFY(collector.warnings.isEmpty());
        // The icon changes nothing else.
        QCOMPARE(action->text(), undo ? QStringLiteral("Undo") : QStringLiteral("Redo"));
        QVERIFY(!action->isEnabled());
    }
};

QT_RAVLIN_TEST_MAIN(tst_QtUndoManagerIcons)

#include "tst_qtundomanager_icons.moc"
