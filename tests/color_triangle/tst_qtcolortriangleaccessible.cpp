// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "accessibleevents.h"
#include "testmain.h"
#include "trianglecheck.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtGui/QAccessible>
#include <QtGui/QWindow>

namespace {

using TriangleCheck::hsv;

// Q_OBJECT gives this subclass a meta-object and class name of its own. Qt looks up accessible
// interfaces by class name and walks up the superclasses, so the lookup has to climb one level to
// reach QtColorTriangle.
class DerivedTriangle : public QtColorTriangle
{
    Q_OBJECT
};

} // namespace

// Checks what assistive technology reads from the triangle and which change events it receives.
// Each test builds its own widget, so neither colour nor application-set texts carry over.
class tst_QtColorTriangleAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isNamedColourChooser();
    void valueDescribesColour_data();
    void valueDescribesColour();
    void everyChangeIsReported();
    void namesSetByApplicationWin();
    void subclassesGetTheInterface();
};

void tst_QtColorTriangleAccessible::isNamedColourChooser()
{
    QtColorTriangle triangle;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&triangle);
    // QVERIFY leaves the function on failure, so the dereferences below never see a null
    // interface.
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ColorChooser);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Colour triangle"));
    QVERIFY(iface->text(QAccessible::Help).contains(QStringLiteral("ring")));
    QVERIFY(iface->state().focusable);
    // The constructor's colour: hue 76, saturation 184, value 206. The AT-SPI
    // bridge exports the description; the value text serves other bridges.
    const QString colour = QStringLiteral("%1, hue 76\u00b0, saturation 72%, value 81%").arg(hsv(76, 184, 206).name());
    // Percentages are rounded shares of 255: 184 / 255 = 72.2 gives 72, and 206 / 255 = 80.8 gives
    // 81, which truncation would turn into 80.
    QCOMPARE(iface->text(QAccessible::Description), colour);
    QCOMPARE(iface->text(QAccessible::Value), colour);
    // No value interface: a colour is no number.
    QVERIFY(!iface->valueInterface());
}

// Each row pairs a colour with the full text expected for it. The rows cover a plain hue, hue 0
// and the colours that have no hue.
void tst_QtColorTriangleAccessible::valueDescribesColour_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("value");
    QTest::addRow("green") << hsv(120, 204, 153) << QStringLiteral("#1f991f, hue 120\u00b0, saturation 80%, value 60%");
    // Hue 0 is a real hue and must be spoken. QColor reports -1 for colours without one, so a test
    // for "greater than 0" would wrongly drop red.
    QTest::addRow("rgb red") << QColor(255, 0, 0)
                             << QStringLiteral("#ff0000, hue 0\u00b0, saturation 100%, value 100%");
    // Without a hue the words leave it out.
    QTest::addRow("grey") << QColor(128, 128, 128) << QStringLiteral("#808080, saturation 0%, value 50%");
    QTest::addRow("black") << QColor(Qt::black) << QStringLiteral("#000000, saturation 0%, value 0%");
    QTest::addRow("white") << QColor(Qt::white) << QStringLiteral("#ffffff, saturation 0%, value 100%");
}

void tst_QtColorTriangleAccessible::valueDescribesColour()
{
    QFETCH(QColor, color);
    QFETCH(QString, value);
    QtColorTriangle triangle;
    triangle.setColor(color);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&triangle);
    // Description and value must give the same text, whichever of the two a bridge reads.
    QCOMPARE(iface->text(QAccessible::Description), value);
    QCOMPARE(iface->text(QAccessible::Value), value);
}

// Runs one widget through setColor, mouse and keyboard. The expected event counts are cumulative,
// so the order of the steps matters and a new step shifts the numbers after it.
void tst_QtColorTriangleAccessible::everyChangeIsReported()
{
    QtColorTriangle triangle;
    triangle.resize(200, 200);
    triangle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&triangle));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&triangle);
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    AccessibleValueChanges changes;

    triangle.setColor(hsv(120, 204, 153));
    const QString green = QStringLiteral("#1f991f, hue 120\u00b0, saturation 80%, value 60%");
    // The interface was fetched before the colour changed, so its text must follow the widget's
    // current state.
    QCOMPARE(iface->text(QAccessible::Description), green);
    QCOMPARE(changes.descriptionsOf(&triangle), (QVector<QVariant> { green }));
    // The same colour again is no change.
    triangle.setColor(hsv(120, 204, 153));
    QCOMPARE(changes.descriptionsOf(&triangle).size(), 1);

    // A press on the ring straight right of the centre turns the hue to 90.
    QTest::mousePress(triangle.windowHandle(), Qt::LeftButton, {}, QPoint(190, 99));
    QTest::mouseRelease(triangle.windowHandle(), Qt::LeftButton, {}, QPoint(190, 99));
    QCOMPARE(changes.descriptionsOf(&triangle).size(), 2);
    QCOMPARE(changes.descriptionsOf(&triangle).last().toString(), iface->text(QAccessible::Description));
    QVERIFY(iface->text(QAccessible::Description).contains(QStringLiteral("hue 90\u00b0")));

    // A key steps the value down by 5.
    triangle.setFocus();
    // Focus arrives asynchronously, and the key event sent to the window reaches the triangle only
    // once it has focus.
    QTRY_VERIFY(triangle.hasFocus());
    QTest::keyClick(triangle.windowHandle(), Qt::Key_Up);
    QCOMPARE(changes.descriptionsOf(&triangle).size(), 3);
    // Value goes from 153 to 148 while saturation stays 204, which also shows that the ring press
    // altered nothing but the hue.
    QCOMPARE(triangle.color(), hsv(90, 204, 148));
    QCOMPARE(changes.descriptionsOf(&triangle).last().toString(),
        QStringLiteral("%1, hue 90\u00b0, saturation 80%, value 58%").arg(hsv(90, 204, 148).name()));

    // A press inside the triangle picks a colour there.
    QTest::mousePress(triangle.windowHandle(), Qt::LeftButton, {}, QPoint(99, 99));
    QTest::mouseRelease(triangle.windowHandle(), Qt::LeftButton, {}, QPoint(99, 99));
    QCOMPARE(changes.descriptionsOf(&triangle).size(), 4);
    // The picked colour isn't spelled out; the last report only has to match what the interface
    // now says.
    QCOMPARE(changes.descriptionsOf(&triangle).last().toString(), iface->text(QAccessible::Description));

    // Nothing that the AT-SPI bridge could only warn about.
    QVERIFY(changes.of(&triangle).isEmpty());
    QCOMPARE(changes.valueChangesWithoutValueInterface(), 0);

    // A description that the application set stays, and is no change.
    // (Qt reports the setting itself.)
    triangle.setAccessibleDescription(QStringLiteral("The colour of the brush"));
    // Taken after the description is set, so that Qt's own report is part of the baseline and only
    // the colour change is measured.
    const int reported = changes.descriptionsOf(&triangle).size();
    triangle.setColor(hsv(10, 20, 30));
    QCOMPARE(changes.descriptionsOf(&triangle).size(), reported);
}

void tst_QtColorTriangleAccessible::namesSetByApplicationWin()
{
    QtColorTriangle triangle;
    // Both texts are set before the interface is first queried; the default name and the colour
    // text must not replace them.
    triangle.setAccessibleName(QStringLiteral("Paint colour"));
    triangle.setAccessibleDescription(QStringLiteral("The colour of the brush"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&triangle);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Paint colour"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("The colour of the brush"));
}

void tst_QtColorTriangleAccessible::subclassesGetTheInterface()
{
    DerivedTriangle triangle;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&triangle);
    QCOMPARE(iface->role(), QAccessible::ColorChooser);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Colour triangle"));
}

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// rather than in a header.
QT_RAVLIN_TEST_MAIN(tst_QtColorTriangleAccessible)
#include "tst_qtcolortriangleaccessible.moc"
