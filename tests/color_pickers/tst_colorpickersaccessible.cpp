// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "accessibleevents.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QAccessible>
#include <QtGui/QWindow>

using RVL::QColorLuminancePicker;
using RVL::QColorPicker;

namespace {

// "hue H°, saturation S%": the field's words, with no colour code, since the
// value is picked elsewhere.
QString fieldValue(int h, int s, int percentSat)
{
    Q_UNUSED(s)
    return QStringLiteral("hue %1\u00b0, saturation %2%").arg(h).arg(percentSat);
}

// The words of the scale, with the value as a further figure. In colourValue(100, 100, 100, 39,
// 39) both percentages stand for 100 of 255, which is 39.2.
QString colourValue(int h, int s, int v, int percentSat, int percentVal)
{
    return QStringLiteral("%1, hue %2\u00b0, saturation %3%, value %4%")
        .arg(QColor::fromHsv(h, s, v).name())
        .arg(h)
        .arg(percentSat)
        .arg(percentVal);
}

// Qt looks up an accessible interface by class name and then goes up through the base classes.
// Q_OBJECT gives this class a name of its own, so the lookup has to reach QColorPicker through its
// base.
class DerivedPicker : public QColorPicker
{
    Q_OBJECT

public:
    DerivedPicker()
        : QColorPicker(nullptr)
    {
    }
};

// The same for the scale, whose base class can be built without arguments, so no constructor is
// needed.
class DerivedScale : public QColorLuminancePicker
{
    Q_OBJECT
};

} // namespace

class tst_ColorPickersAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldIsNamedColourChooser();
    void fieldValueFollowsSelection();
    void scaleIsNamedSlider();
    void scaleValueFollowsColour();
    void scaleValueCanBeSet();
    void namesSetByApplicationWin();
    void subclassesGetTheInterfaces();
};

void tst_ColorPickersAccessible::fieldIsNamedColourChooser()
{
    // The picker is never shown here: role, name and texts have to be there without a window.
    QColorPicker picker(nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&picker);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ColorChooser);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hue and saturation"));
    QVERIFY(iface->text(QAccessible::Help).contains(QStringLiteral("left to right")));
    QVERIFY(iface->state().focusable);
    // Hue 150, saturation 255, shown at value 200: the description, which the
    // AT-SPI bridge exports, and the value text for other bridges.
    QCOMPARE(iface->text(QAccessible::Description), fieldValue(150, 255, 100));
    QCOMPARE(iface->text(QAccessible::Value), fieldValue(150, 255, 100));
    // Hue and saturation are two numbers, so no single current value could stand for them; the
    // selection is told as text.
    QVERIFY(!iface->valueInterface());
}

void tst_ColorPickersAccessible::fieldValueFollowsSelection()
{
    QWidget host;
    auto *picker = new QColorPicker(&host);
    // The picker stays at the host's (0, 0), so positions given to the window below are also
    // positions in the field. A size of 220 by 200 leads to the divisors 219 and 199.
    picker->resize(220, 200);
    host.resize(240, 220);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
    // Asked before the recorder is made, since without accessibility there would be no changes to
    // count.
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    AccessibleValueChanges changes;

    picker->setCol(200, 128);
    // 128 of 255 is 50.2 percent, which reads as 50.
    QCOMPARE(iface->text(QAccessible::Description), fieldValue(200, 128, 50));
    QCOMPARE(changes.descriptionsOf(picker), (QVector<QVariant> { fieldValue(200, 128, 50) }));
    // The same selection again changes nothing and reports nothing.
    picker->setCol(200, 128);
    QCOMPARE(changes.descriptionsOf(picker).size(), 1);

    // A key and a click report once each; a click on the selection, nothing.
    picker->setFocus();
    // The focus comes with the activation of the window, which can take some turns of the event
    // loop. The key below goes to the window and reaches the picker through the focus.
    QTRY_VERIFY(picker->hasFocus());
    QTest::keyClick(host.windowHandle(), Qt::Key_Right);
    QCOMPARE(changes.descriptionsOf(picker).size(), 2);
    // Hue falls from left to right, so the Right key takes 200 to 199.
    QCOMPARE(changes.descriptionsOf(picker).last(), QVariant(fieldValue(199, 128, 50)));
    // Field point (1, 1): hue 360 - 360 / 219, saturation 255 - 255 / 199.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(changes.descriptionsOf(picker).size(), 3);
    // Saturation 254 is 99.6 percent and reads as 100: the percentage is rounded, not cut off.
    QCOMPARE(iface->text(QAccessible::Description), fieldValue(359, 254, 100));
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(changes.descriptionsOf(picker).size(), 3);

    // Nothing that the AT-SPI bridge could only warn about.
    QVERIFY(changes.of(picker).isEmpty());
    QCOMPARE(changes.valueChangesWithoutValueInterface(), 0);
}

void tst_ColorPickersAccessible::scaleIsNamedSlider()
{
    QColorLuminancePicker scale;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&scale);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Value"));
    QVERIFY(iface->text(QAccessible::Help).contains(QStringLiteral("brightness")));
    QVERIFY(iface->state().focusable);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    // Value 100 of 255 as the percentage that the words give.
    QCOMPARE(value->currentValue(), QVariant(39));
    QCOMPARE(value->minimumValue(), QVariant(0));
    QCOMPARE(value->maximumValue(), QVariant(100));
    QCOMPARE(value->minimumStepSize(), QVariant(1));
    // Hue, saturation and value 100.
    QCOMPARE(iface->text(QAccessible::Description), colourValue(100, 100, 100, 39, 39));
    QCOMPARE(iface->text(QAccessible::Value), colourValue(100, 100, 100, 39, 39));
}

void tst_ColorPickersAccessible::scaleValueFollowsColour()
{
    QWidget host;
    auto *scale = new QColorLuminancePicker(&host);
    scale->setGeometry(10, 10, 30, 100);
    host.resize(60, 130);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(scale);
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    AccessibleValueChanges changes;

    scale->setCol(240, 255, 128);
    QCOMPARE(iface->valueInterface()->currentValue(), QVariant(50));
    QCOMPARE(iface->text(QAccessible::Description), colourValue(240, 255, 128, 100, 50));
    QCOMPARE(changes.of(scale), (QVector<QVariant> { 50 }));
    QCOMPARE(changes.descriptionsOf(scale), (QVector<QVariant> { colourValue(240, 255, 128, 100, 50) }));
    // A new hue and saturation change the words, reported once, not the value.
    scale->setCol(120, 255);
    QCOMPARE(iface->text(QAccessible::Description), colourValue(120, 255, 128, 100, 50));
    QCOMPARE(changes.descriptionsOf(scale).size(), 2);
    QCOMPARE(changes.of(scale).size(), 1);
    scale->setCol(120, 255);
    QCOMPARE(changes.descriptionsOf(scale).size(), 2);

    // A key and a click report the new value and words once each.
    scale->setFocus();
    QTRY_VERIFY(scale->hasFocus());
    QTest::keyClick(host.windowHandle(), Qt::Key_Home);
    QCOMPARE(changes.of(scale).last(), QVariant(100));
    QCOMPARE(changes.of(scale).size(), 2);
    QCOMPARE(changes.descriptionsOf(scale).size(), 3);
    // A step too small to change the percentage changes the words alone.
    QTest::keyClick(host.windowHandle(), Qt::Key_Down);
    QCOMPARE(changes.of(scale).size(), 2);
    QCOMPARE(changes.descriptionsOf(scale).size(), 4);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(20, 10 + 95));
    QCOMPARE(changes.of(scale).last(), QVariant(0));
    QCOMPARE(changes.of(scale).size(), 3);
    QCOMPARE(changes.descriptionsOf(scale).last(),
        QVariant(QStringLiteral("#000000, hue 120\u00b0, saturation 100%, value 0%")));

    // A value stored beyond the range reads as the nearest end.
    scale->setCol(10, 20, 300);
    QCOMPARE(iface->valueInterface()->currentValue(), QVariant(100));
    QCOMPARE(changes.of(scale).last(), QVariant(100));
    QCOMPARE(changes.valueChangesWithoutValueInterface(), 0);
}

void tst_ColorPickersAccessible::scaleValueCanBeSet()
{
    QColorLuminancePicker scale;
    scale.resize(30, 100);
    scale.setCol(30, 40, 50);
    QSignalSpy picks(&scale, &QColorLuminancePicker::newHsv);
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    AccessibleValueChanges changes;
    QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(&scale)->valueInterface();

    // As a pick by the user: the colour is reported, with the value of 0 to
    // 255 nearest to the percentage.
    value->setCurrentValue(78);
    QCOMPARE(value->currentValue(), QVariant(78));
    QCOMPARE(picks.count(), 1);
    QCOMPARE(picks.at(0), (QVariantList { 30, 40, 199 }));
    QCOMPARE(changes.of(&scale), (QVector<QVariant> { 78 }));
    // Beyond the range it picks the nearest end.
    value->setCurrentValue(999);
    QCOMPARE(value->currentValue(), QVariant(100));
    QCOMPARE(picks.last(), (QVariantList { 30, 40, 255 }));
    value->setCurrentValue(-3);
    QCOMPARE(picks.last(), (QVariantList { 30, 40, 0 }));
    // Every percentage comes back as it was set.
    for (int percent = 0; percent <= 100; ++percent) {
        value->setCurrentValue(percent);
        QCOMPARE(value->currentValue(), QVariant(percent));
    }
}

void tst_ColorPickersAccessible::namesSetByApplicationWin()
{
    QColorPicker picker(nullptr);
    picker.setAccessibleName(QStringLiteral("Tint"));
    picker.setAccessibleDescription(QStringLiteral("Pick a tint"));
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(&picker);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Tint"));
    // The application's description takes the place of the colour's words, which otherwise fill
    // this text.
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("Pick a tint"));

    QColorLuminancePicker scale;
    scale.setAccessibleName(QStringLiteral("Brightness"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&scale)->text(QAccessible::Name), QStringLiteral("Brightness"));
}

void tst_ColorPickersAccessible::subclassesGetTheInterfaces()
{
    DerivedPicker picker;
    QCOMPARE(QAccessible::queryAccessibleInterface(&picker)->role(), QAccessible::ColorChooser);
    DerivedScale scale;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&scale);
    QCOMPARE(iface->role(), QAccessible::Slider);
    // The role alone would not let a client read or set the value, so the value interface is
    // checked as well.
    QVERIFY(iface->valueInterface());
}

// The classes with Q_OBJECT are defined in this source file, so their moc code has to be included
// below; without it the program would not link.
QT_RAVLIN_TEST_MAIN(tst_ColorPickersAccessible)
#include "tst_colorpickersaccessible.moc"
