// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "focuschain.h"
#include "metaobjecttable.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using RVL::QColorLuminancePicker;
using RVL::QColorPicker;

namespace {

// Counts the paint events its target receives.
class PaintCounter : public QObject
{
    Q_OBJECT

public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Installed on the picker with installEventFilter(), this sees events before the picker
        // does. The count is never reset, so tests compare running totals.
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the event go on to the picker, which still paints as usual while
        // being counted.
        return false;
    }
};

// A Qt message handler is a plain function without a context argument, so the messages are
// collected in a global. Tests clear it before installing captureWarnings().
QStringList capturedWarnings;

// While installed, this replaces the previous handler: warnings and critical messages are stored,
// and debug and info messages are dropped. A test must therefore put back the handler that
// qInstallMessageHandler() returned.
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        capturedWarnings.append(message);
}

const int pickerWidth = 30;

// A luminance picker shown inside a larger window, so that drags can leave it
// above and below.
struct Fixture
{
    // The default height of 100 matters: the expected rows 4 to 95 and arrowYAt100() hold for that
    // height alone.
    explicit Fixture(int height = 100, int width = pickerWidth)
        : picker(new QColorLuminancePicker(&host))
    {
        // With the default height this leaves 40 pixels of host above the picker and 220 below.
        // Row 300 of the picker is thus host y 340, still inside the window, while row -200 is
        // host y -160, outside it.
        picker->setGeometry(20, 40, width, height);
        host.resize(200, 360);
        // The picker starts without the focus, so that its panel shows as
        // without it; a click gives it the focus.
        host.setFocus();
        host.show();
    }

    // Call this before counting paints, so that the paint of the first exposure is not mistaken
    // for one caused by the test.
    bool exposed() { return QTest::qWaitForWindowExposed(&host); }

    // Turns a row of the picker into host coordinates, at the picker's middle column. Rows below 0
    // or past the height are allowed. The mouse helpers send to the host's window, so Qt chooses
    // the receiver of a press and keeps sending the drag to that widget once the pointer has left
    // it.
    QPoint at(int y) const { return picker->pos() + QPoint(picker->width() / 2, y); }
    void press(int y) { QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at(y)); }
    void move(int y) { QTest::mouseMove(host.windowHandle(), at(y)); }
    void release(int y) { QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at(y)); }

    // grab() renders through a paint event, which a PaintCounter on the picker counts too. Check
    // paint totals before taking an image.
    QImage image() const { return picker->grab().toImage(); }

    // Must stay declared before picker: members are constructed in declaration order, and the
    // picker's constructor receives the address of the host. The host then owns the picker and
    // deletes it.
    QWidget host;
    QColorLuminancePicker *picker;
};

// Builds the argument list in the form in which QSignalSpy records one newHsv emission, so that an
// entry of the spy can be compared directly.
QVariantList hsv(int h, int s, int v)
{
    return { h, s, v };
}

// Checks that the arrow's tip row is y: filled near the right edge, with
// background 7 rows above and below.
void verifyArrowAt(const QColorLuminancePicker *picker, const QImage &image, int y)
{
    // A failing QCOMPARE returns from this helper alone. The test is marked as failed, but its
    // caller carries on with the next statement.
    const QRgb arrow = picker->palette().windowText().color().rgb();
    const QRgb background = picker->palette().window().color().rgb();
    const int x = image.width() - 2;
    QCOMPARE(image.pixel(x, y), arrow);
    QCOMPARE(image.pixel(image.width() - 4, y), arrow);
    if (y - 7 >= 0)
        QCOMPARE(image.pixel(x, y - 7), background);
    // Near the ends of the scale one of the two background rows falls outside the image and is
    // skipped. At height 100, an arrow at 4 would need row -3 and an arrow at 95 would need row
    // 102.
    if (y + 7 < image.height())
        QCOMPARE(image.pixel(x, y + 7), background);
}

// Looks at the 5 rightmost columns, which lie to the right of the panel (its last column is W -
// 6), so neither the gradient nor the border can be taken for an arrow.
void verifyNoArrow(const QColorLuminancePicker *picker, const QImage &image)
{
    const QRgb background = picker->palette().window().color().rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() - 5; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), background);
    }
}

// Arrow position of a value on a scale 100 pixels high.
int arrowYAt100(int value)
{
    // Valid for values from 0 to 255. The division truncates: value 128 gives 11557 / 255 = 45, so
    // row 49. Neighbouring values may share a row, as 99 and 100 both give 59, so the arrow alone
    // cannot prove an exact value; the signal spy does that.
    return 4 + (91 * (255 - value)) / 255;
}

// Counts the key presses that reach it from its children.
class KeyRecorder : public QWidget
{
    Q_OBJECT

public:
    int keys = 0;

protected:
    // Qt passes a key event on to the parent when the focused child ignores it, so a count here
    // means that the picker did not use the key.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

} // namespace

// Qt Test runs the private slots as test functions. One with a matching _data function runs once
// for each row added there, and QFETCH reads the columns by name, so names and types must agree in
// both.
class tst_QColorLuminancePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectNamesClassAndMembers();
    void newPickerIsSilentAndShowsHsv100();
    void valueFollowsMouse_data();
    void valueFollowsMouse();
    void dragBeyondStoredEndKeepsReporting();
    void pressingTwiceEmitsOnce();
    void extremePositionsClamp();
    void arrowPointsAtValue_data();
    void arrowPointsAtValue();
    void setColHueSatReportsValue_data();
    void setColHueSatReportsValue();
    void setColHueSatAlwaysRepaintsAndEmits();
    void setColHsvIsSilentAndUnchecked();
    void gradientRowsFollowValueScale_data();
    void gradientRowsFollowValueScale();
    void lowWidgetActsAsOneStep_data();
    void lowWidgetActsAsOneStep();
    void tinyWidgetPaintsQuietly();
    void wiredPickersReportOnceEachPick();
    void takesFocusByTabAndClick();
    void keysStepValue_data();
    void keysStepValue();
    void otherKeysGoToParent();
    void focusShowsPanelInHighlight();
    void selectValuePicksAsClick_data();
    void selectValuePicksAsClick();
};

void tst_QColorLuminancePicker::metaObjectNamesClassAndMembers()
{
    // The exact signatures matter because other code looks them up as text:
    // wiredPickersReportOnceEachPick() connects with SIGNAL and SLOT strings, and
    // setColHueSatAlwaysRepaintsAndEmits() calls setCol through invokeMethod().
    const QString mismatch = metaObjectMismatch(QColorLuminancePicker::staticMetaObject,
        { "RVL::QColorLuminancePicker", &QWidget::staticMetaObject,
            { { "newHsv(int,int,int)", QMetaMethod::Signal }, { "setCol(int,int,int)", QMetaMethod::Slot },
                { "setCol(int,int)", QMetaMethod::Slot } },
            {} });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    QColorLuminancePicker picker;
    QCOMPARE(picker.sizePolicy(), QWidget().sizePolicy());
    // Without mouse tracking Qt delivers moves to the widget only while a button is held, so
    // hovering cannot change the value.
    QVERIFY(!picker.hasMouseTracking());
}

void tst_QColorLuminancePicker::newPickerIsSilentAndShowsHsv100()
{
    Fixture f;
    // The spy is set up before waiting for the exposure, so that a signal sent during the first
    // show or paint would be counted as well.
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    QVERIFY(f.exposed());
    const QImage image = f.image();
    QCOMPARE(image.pixel(1, 4), QColor::fromHsv(100, 100, 255).rgb());
    QCOMPARE(image.pixel(1, 95), QColor::fromHsv(100, 100, 0).rgb());
    // Value 100: 4 + (91 * 155) / 255.
    verifyArrowAt(f.picker, image, 59);
    QCOMPARE(spy.count(), 0);
}

void tst_QColorLuminancePicker::valueFollowsMouse_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("value");
    // For a height of 100 the scale runs from y = 4 (255) to y = 95 (0).
    QTest::addRow("above scale") << 0 << 255;
    QTest::addRow("top of scale") << 4 << 255;
    // (46 * 255) / 91 truncates to 128, and 255 - 128 = 127.
    QTest::addRow("middle") << 50 << 127;
    QTest::addRow("bottom of scale") << 95 << 0;
    QTest::addRow("below widget") << 100 << 0;
    QTest::addRow("far above") << -200 << 255;
    QTest::addRow("far below") << 300 << 0;
}

// Runs each row as a click, if y is inside the widget, and then as a drag that may leave it. The
// middle value 127 puts the arrow at 4 + (91 * 128) / 255 = 49.
void tst_QColorLuminancePicker::valueFollowsMouse()
{
    QFETCH(int, y);
    QFETCH(int, value);

    // A press where the widget is.
    if (y >= 0 && y < 100) {
        // This block has a fixture of its own, so the drag below starts again from the initial
        // value of 100 instead of the value just clicked.
        Fixture f;
        QVERIFY(f.exposed());
        QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
        f.press(y);
        f.release(y);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), hsv(100, 100, value));
    }

    // A drag from the middle, also beyond the widget's edges.
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    f.press(50);
    f.move(y);
    // last() needs a non-empty list. In the "middle" row the move repeats the pressed position, so
    // the entry checked next may be the one from the press.
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last(), hsv(100, 100, value));
    f.release(y);
    // A clamped value of 0 or 255 still shows the arrow at the end of the scale.
    verifyArrowAt(f.picker, f.image(), value == 255 ? 4 : value == 0 ? 95 : 49);
}

void tst_QColorLuminancePicker::dragBeyondStoredEndKeepsReporting()
{
    Fixture f;
    QVERIFY(f.exposed());
    f.picker->setCol(120, 200, 255);
    // A first click moves the focus here, which repaints the focus frame;
    // give it the focus first so that only the picks are counted.
    f.picker->setFocus();
    // Delivers the repaint caused by the focus change now, before the counter is installed.
    QCoreApplication::processEvents();
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    PaintCounter paints;
    f.picker->installEventFilter(&paints);

    // Row 4 stands for 255, the value already stored, so the press changes nothing.
    f.press(4);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(paints.count, 0);
    // Above the scale the raw value exceeds 255: every move repaints and reports.
    f.move(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(paints.count, 1);
    f.move(1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(paints.count, 2);
    QCOMPARE(spy.at(0), hsv(120, 200, 255));
    QCOMPARE(spy.at(1), hsv(120, 200, 255));
    f.release(1);
}

void tst_QColorLuminancePicker::pressingTwiceEmitsOnce()
{
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    // The second press yields the value stored by the first, so it is not reported again: 6630 /
    // 91 truncates to 72, and 255 - 72 = 183.
    for (int i = 0; i < 2; ++i) {
        f.press(30);
        f.release(30);
    }
    QCOMPARE(spy.count(), 1);
    // 255 + (-26 * 255) / 91
    QCOMPARE(spy.at(0), hsv(100, 100, 183));
}

void tst_QColorLuminancePicker::extremePositionsClamp()
{
    // Positions no pointer reaches, as a synthesised event may carry them
    // (INT_MIN itself is left out: QMouseEvent::pos() cannot round it).
    QColorLuminancePicker picker;
    picker.resize(30, 100);
    QSignalSpy spy(&picker, &QColorLuminancePicker::newHsv);
    // At these distances a product such as 2000000000 * 255 does not fit in 32 bits. An overflow
    // could flip the sign and select the wrong end of the scale.
    for (int y : { std::numeric_limits<int>::min() + 1, -2000000000, 2000000000, std::numeric_limits<int>::max() }) {
        const QPoint pos(5, y);
        QMouseEvent press(QEvent::MouseButtonPress, pos, pos, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The event goes straight to the picker, which is not shown and so has no window to send a
        // mouse press through.
        QApplication::sendEvent(&picker, &press);
    }
    // Four reports, although the second and fourth repeat the clamped value before them: what
    // differs from the stored value is the raw one.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(0), hsv(100, 100, 255));
    QCOMPARE(spy.at(1), hsv(100, 100, 255));
    QCOMPARE(spy.at(2), hsv(100, 100, 0));
    QCOMPARE(spy.at(3), hsv(100, 100, 0));
}

void tst_QColorLuminancePicker::arrowPointsAtValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("y");
    QTest::addRow("255") << 255 << 4;
    QTest::addRow("128") << 128 << 49;
    QTest::addRow("0") << 0 << 95;
}

void tst_QColorLuminancePicker::arrowPointsAtValue()
{
    QFETCH(int, value);
    QFETCH(int, y);
    Fixture f;
    f.picker->setCol(10, 20, value);
    verifyArrowAt(f.picker, f.image(), y);
}

void tst_QColorLuminancePicker::setColHueSatReportsValue_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("reported");
    QTest::addRow("0 becomes 255") << 0 << 255;
    QTest::addRow("37 stays") << 37 << 37;
    QTest::addRow("255 stays") << 255 << 255;
    QTest::addRow("unchecked 300 stays") << 300 << 300;
}

// The form with three arguments stores a value silently; the form with two keeps that value and
// reports it. The exception is 0, at which HSV is black whatever the hue and saturation: it is
// replaced by 255. A stored 300 is reported unclamped.
void tst_QColorLuminancePicker::setColHueSatReportsValue()
{
    QFETCH(int, stored);
    QFETCH(int, reported);
    QColorLuminancePicker picker;
    QSignalSpy spy(&picker, &QColorLuminancePicker::newHsv);
    picker.setCol(1, 2, stored);
    QCOMPARE(spy.count(), 0);
    picker.setCol(200, 150);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), hsv(200, 150, reported));
}

void tst_QColorLuminancePicker::setColHueSatAlwaysRepaintsAndEmits()
{
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    PaintCounter paints;
    f.picker->installEventFilter(&paints);

    f.picker->setCol(240, 255);
    // No events are processed between the call and this check, so setCol must paint before it
    // returns. A repaint merely scheduled with update() would leave the count at 0.
    QCOMPARE(paints.count, 1);
    f.picker->setCol(240, 255);
    QCOMPARE(paints.count, 2);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1), hsv(240, 255, 100));
    // The top row of the gradient has value 255 whatever value is stored, so hue 240 at full
    // saturation is pure blue there.
    QCOMPARE(f.image().pixel(1, 4), qRgb(0, 0, 255));

    // Reachable by signature, as the wiring to the hue/saturation picker needs.
    QVERIFY(QMetaObject::invokeMethod(f.picker, "setCol", Q_ARG(int, 0), Q_ARG(int, 255)));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(f.image().pixel(1, 4), qRgb(255, 0, 0));
}

void tst_QColorLuminancePicker::setColHsvIsSilentAndUnchecked()
{
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    PaintCounter paints;
    f.picker->installEventFilter(&paints);

    f.picker->setCol(0, 255, 300);
    QCOMPARE(paints.count, 1);
    QCOMPARE(spy.count(), 0);
    // Read back as stored.
    QCOMPARE(f.picker->shownHue(), 0);
    QCOMPARE(f.picker->shownSaturation(), 255);
    QCOMPARE(f.picker->selectedValue(), 300);
    // The arrow would stand at y = -12, above the widget.
    const QImage image = f.image();
    verifyNoArrow(f.picker, image);
    QCOMPARE(image.pixel(1, 4), qRgb(255, 0, 0));

    // Extreme values neither overflow nor show an arrow.
    f.picker->setCol(0, 255, std::numeric_limits<int>::min());
    verifyNoArrow(f.picker, f.image());
    f.picker->setCol(0, 255, std::numeric_limits<int>::max());
    verifyNoArrow(f.picker, f.image());
    QCOMPARE(spy.count(), 0);
}

void tst_QColorLuminancePicker::gradientRowsFollowValueScale_data()
{
    QTest::addColumn<QSize>("size");
    // Each QPoint is a pair rather than a position: x is the gradient row k, y the value expected
    // there.
    QTest::addColumn<QVector<QPoint>>("rowValues");
    // The gradient is (W - 7) by (H - 8) and starts at (1, 4); row k has value
    // 255 - (k * 255) / (H - 9).
    QTest::addRow("height 100") << QSize(30, 100) << QVector<QPoint> { { 0, 255 }, { 1, 253 }, { 46, 127 }, { 91, 0 } };
    // Here the divisor is 191: row 1 gives 255 - 1 = 254, and row 96 gives 255 - 24480 / 191 = 255
    // - 128 = 127.
    QTest::addRow("height 200") << QSize(40, 200)
                                << QVector<QPoint> { { 0, 255 }, { 1, 254 }, { 96, 127 }, { 191, 0 } };
}

void tst_QColorLuminancePicker::gradientRowsFollowValueScale()
{
    QFETCH(QSize, size);
    QFETCH(QVector<QPoint>, rowValues);

    Fixture f;
    // With hue 120 and full saturation the colour is (0, value, 0), so the green channel of a
    // pixel reads as the value of its row.
    f.picker->setCol(120, 255, 128);
    // Painted once at the first size, then resized: the gradient follows.
    QCOMPARE(f.image().pixel(1, 4), qRgb(0, 255, 0));
    f.picker->resize(size);
    const QImage image = f.image();
    // The gradient starts at x = 1 and is W - 7 wide, so its last column is W - 7: 23 for a width
    // of 30, 33 for 40.
    const int lastColumn = size.width() - 7;
    for (const QPoint &row : rowValues) {
        const int y = 4 + row.x();
        QCOMPARE(image.pixel(1, y), qRgb(0, row.y(), 0));
        QCOMPARE(image.pixel(lastColumn, y), qRgb(0, row.y(), 0));
    }
    // The sunken panel's border lies just outside the gradient.
    const int bottomRow = 4 + size.height() - 9;
    QVERIFY(image.pixel(1, 3) != qRgb(0, 255, 0));
    QVERIFY(image.pixel(lastColumn + 1, 50) != image.pixel(lastColumn, 50));
    QVERIFY(image.pixel(1, bottomRow + 1) != image.pixel(1, bottomRow));
}

void tst_QColorLuminancePicker::lowWidgetActsAsOneStep_data()
{
    QTest::addColumn<int>("height");
    QTest::addRow("9") << 9;
    QTest::addRow("6") << 6;
}

// At height 9 the divisor H - 9 is 0, and at height 6 it is negative, so the usual formula cannot
// be used. The scale acts as a step instead: row 4 and above give 255, rows below it give 0.
void tst_QColorLuminancePicker::lowWidgetActsAsOneStep()
{
    QFETCH(int, height);
    capturedWarnings.clear();
    // Installed before the fixture is built, so that warnings from creating, showing and painting
    // the picker are captured too.
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);

    Fixture f(height);
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    f.press(4);
    f.release(4);
    f.press(5);
    f.release(5);
    f.press(3);
    f.move(-30);
    f.move(40);
    f.release(40);
    const QImage image = f.image();
    // The handler is put back ahead of the comparisons, because a failing QCOMPARE leaves the
    // function at once.
    qInstallMessageHandler(previous);

    // The five reports are the presses at 4, 5 and 3 and the moves to -30 and 40. The move to -30
    // repeats 255 and still counts, as its position lies beyond the end; the releases add nothing.
    QCOMPARE(spy.count(), 5);
    QCOMPARE(spy.at(0), hsv(100, 100, 255));
    QCOMPARE(spy.at(1), hsv(100, 100, 0));
    QCOMPARE(spy.at(2), hsv(100, 100, 255));
    QCOMPARE(spy.at(3), hsv(100, 100, 255));
    QCOMPARE(spy.at(4), hsv(100, 100, 0));
    // The gradient is H - 8 rows high: one row at height 9, none at height 6.
    if (height == 9)
        QCOMPARE(image.pixel(1, 4), QColor::fromHsv(100, 100, 255).rgb());
    QCOMPARE(capturedWarnings, QStringList());
}

void tst_QColorLuminancePicker::tinyWidgetPaintsQuietly()
{
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    // In these sizes the gradient's width W - 7, its height H - 8 or both are negative.
    for (const QSize &size : { QSize(3, 3), QSize(1, 1), QSize(30, 0), QSize(6, 30) }) {
        QColorLuminancePicker picker;
        picker.resize(size);
        picker.setCol(10, 20, 30);
        // The image is discarded. The picker is not shown, so grab() is what makes the painting
        // code run.
        picker.grab();
        picker.setCol(10, 20);
        picker.grab();
    }
    qInstallMessageHandler(previous);
    QCOMPARE(capturedWarnings, QStringList());
}

void tst_QColorLuminancePicker::wiredPickersReportOnceEachPick()
{
    QWidget host;
    auto *field = new QColorPicker(&host);
    // The positions pressed below rely on this size. Columns 73, 146 and 219 are one third, two
    // thirds and the whole of the way to the last column, for hues 240, 120 and 0. Row 0 has
    // saturation 255 and row 199 has 0.
    field->setGeometry(10, 10, 220, 200);
    auto *scale = new QColorLuminancePicker(&host);
    scale->setGeometry(250, 10, 30, 100);
    host.resize(300, 240);
    // The connection an application makes, by signature.
    QVERIFY(QObject::connect(field, SIGNAL(newCol(int, int)), scale, SLOT(setCol(int, int))));
    QSignalSpy colours(scale, &QColorLuminancePicker::newHsv);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWindow *window = host.windowHandle();

    // A press and a drag on the field: one colour for each.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10 + 73, 10));
    QCOMPARE(colours.count(), 1);
    QCOMPARE(colours.at(0), hsv(240, 255, 100));
    QTest::mouseMove(window, QPoint(10 + 146, 10));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(10 + 146, 10));
    QCOMPARE(colours.count(), 2);
    QCOMPARE(colours.at(1), hsv(120, 255, 100));

    // A press on the scale completes the colour with a new value.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(260, 10 + 95));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(260, 10 + 95));
    QCOMPARE(colours.count(), 3);
    // Hue and saturation are those of the last pick on the field, which the scale kept; the press
    // changed the value alone.
    QCOMPARE(colours.at(2), hsv(120, 255, 0));

    // A value of 0 becomes 255 at the next pick on the field.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10 + 219, 10 + 199));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(10 + 219, 10 + 199));
    QCOMPARE(colours.count(), 4);
    QCOMPARE(colours.at(3), hsv(0, 0, 255));

    // Showing a colour chosen elsewhere reports nothing.
    field->setCol(30, 40);
    // If the field's setCol emitted newCol, the connected slot would report a colour and the count
    // below would be 5.
    scale->setCol(30, 40, 50);
    QCOMPARE(colours.count(), 4);
}

void tst_QColorLuminancePicker::takesFocusByTabAndClick()
{
    Fixture f;
    QCOMPARE(f.picker->focusPolicy(), Qt::StrongFocus);
    // The point lies in the host but outside the picker, which covers x 20 to 49 and y 40 to 139.
    checkTabReachesAndLeaves(&f.host, f.picker, QPoint(80, 300));
    // A failed check inside the helper ends only the helper, so the test has to ask for the result
    // and stop by itself.
    if (QTest::currentTestFailed())
        return;

    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    f.press(50);
    f.release(50);
    // One click does both: it gives the picker the focus and picks the value.
    QVERIFY(f.picker->hasFocus());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), hsv(100, 100, 127));
}

void tst_QColorLuminancePicker::keysStepValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("newValue");
    QTest::addColumn<bool>("reported");
    // The type of a value streamed into a row must match its column exactly. Qt::NoModifier by
    // itself is a KeyboardModifier, not the KeyboardModifiers declared above; the int() around the
    // keys serves the same purpose.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::addRow("up") << 100 << int(Qt::Key_Up) << none << 101 << true;
    QTest::addRow("down") << 100 << int(Qt::Key_Down) << none << 99 << true;
    QTest::addRow("shift up") << 100 << int(Qt::Key_Up) << shift << 110 << true;
    QTest::addRow("shift down") << 100 << int(Qt::Key_Down) << shift << 90 << true;
    QTest::addRow("page up") << 100 << int(Qt::Key_PageUp) << none << 110 << true;
    QTest::addRow("page down") << 100 << int(Qt::Key_PageDown) << none << 90 << true;
    QTest::addRow("home") << 100 << int(Qt::Key_Home) << none << 255 << true;
    QTest::addRow("end") << 100 << int(Qt::Key_End) << none << 0 << true;
    // The step of 10 would lead to 260 and is cut to 255; in the next row 4 - 10 is cut to 0.
    QTest::addRow("page up near top") << 250 << int(Qt::Key_PageUp) << none << 255 << true;
    QTest::addRow("shift down near bottom") << 4 << int(Qt::Key_Down) << shift << 0 << true;
    // A click at an end of the scale selects that end, and selecting the value
    // already shown reports nothing.
    QTest::addRow("up at top") << 255 << int(Qt::Key_Up) << none << 255 << false;
    QTest::addRow("home at top") << 255 << int(Qt::Key_Home) << none << 255 << false;
    QTest::addRow("down at bottom") << 0 << int(Qt::Key_End) << none << 0 << false;
    // A value stored beyond the range steps from the nearest end.
    QTest::addRow("down from unchecked 300") << 300 << int(Qt::Key_Down) << none << 254 << true;
    // The result 255 differs from the stored 300 and is therefore reported, unlike "up at top",
    // where 255 was stored already.
    QTest::addRow("up from unchecked 300") << 300 << int(Qt::Key_Up) << none << 255 << true;
}

void tst_QColorLuminancePicker::keysStepValue()
{
    QFETCH(int, value);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, newValue);
    QFETCH(bool, reported);

    Fixture f;
    QVERIFY(f.exposed());
    f.picker->setCol(120, 200, value);
    f.picker->setFocus();
    // Focus arrives only once the window is active, which takes event processing, so this retries
    // instead of checking once. The key below goes to the window, which hands it to the focused
    // widget.
    QTRY_VERIFY(f.picker->hasFocus());
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    QTest::keyClick(f.host.windowHandle(), Qt::Key(key), modifiers);
    if (reported) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), hsv(120, 200, newValue));
    } else {
        QCOMPARE(spy.count(), 0);
    }
    verifyArrowAt(f.picker, f.image(), arrowYAt100(newValue));
}

void tst_QColorLuminancePicker::otherKeysGoToParent()
{
    KeyRecorder host;
    auto *picker = new QColorLuminancePicker(&host);
    picker->setGeometry(10, 10, 30, 100);
    host.resize(100, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    picker->setFocus();
    QTRY_VERIFY(picker->hasFocus());
    QSignalSpy spy(picker, &QColorLuminancePicker::newHsv);
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_A, Qt::Key_Space })
        QTest::keyClick(host.windowHandle(), key);
    QCOMPARE(host.keys, 4);
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(host.windowHandle(), Qt::Key_Down);
    // Still 4: the picker used the Down key itself, so it did not reach the parent.
    QCOMPARE(host.keys, 4);
    QCOMPARE(spy.count(), 1);
}

void tst_QColorLuminancePicker::focusShowsPanelInHighlight()
{
    Fixture f;
    QVERIFY(f.exposed());
    f.picker->setCol(300, 200, 180);
    QVERIFY(!f.picker->hasFocus());
    const QImage without = f.image();

    f.picker->setFocus();
    QTRY_VERIFY(f.picker->hasFocus());
    const QImage with = f.image();
    const QRgb highlight = f.picker->palette().color(QPalette::Highlight).rgb();
    // The panel: (0, 3) to (W - 6, H - 4); the focus frame covers its 2
    // outermost pixels, the border and the gradient's edge.
    const QRect panel(0, 3, pickerWidth - 5, 100 - 6);
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // True for the ring 2 pixels wide just inside the panel's edge. For this size the
            // panel spans x 0 to 24 and y 3 to 96, which leaves x 2 to 22 and y 5 to 94 as the
            // inside that must not change.
            const bool onBorder = panel.contains(x, y) && !panel.adjusted(2, 2, -2, -2).contains(x, y);
            if (onBorder)
                QVERIFY2(with.pixel(x, y) == highlight, qPrintable(QStringLiteral("border at %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(with.pixel(x, y) == without.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    f.picker->clearFocus();
    QTRY_VERIFY(!f.picker->hasFocus());
    // Losing the focus must restore the picture completely, so the whole image is compared.
    QCOMPARE(f.image(), without);
}

void tst_QColorLuminancePicker::selectValuePicksAsClick_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("reported");
    QTest::addRow("new value") << 37 << 200 << 200 << true;
    QTest::addRow("same value") << 37 << 37 << 37 << false;
    QTest::addRow("above the range") << 37 << 999 << 255 << true;
    QTest::addRow("below the range") << 37 << -5 << 0 << true;
    // Clamped first, as a click beyond the end: no change, no report.
    QTest::addRow("beyond the stored end") << 255 << 300 << 255 << false;
}

void tst_QColorLuminancePicker::selectValuePicksAsClick()
{
    QFETCH(int, stored);
    QFETCH(int, picked);
    QFETCH(int, selected);
    QFETCH(bool, reported);
    Fixture f;
    QVERIFY(f.exposed());
    f.picker->setCol(30, 40, stored);
    QSignalSpy spy(f.picker, &QColorLuminancePicker::newHsv);
    f.picker->selectValue(picked);
    // Checked in the silent rows too: the stored value must be right whether or not it was
    // reported.
    QCOMPARE(f.picker->selectedValue(), selected);
    if (reported) {
        QCOMPARE(spy.count(), 1);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
        // would split the list at its commas into further macro arguments.
        QCOMPARE(spy.at(0), (QVariantList { 30, 40, selected }));
    } else {
        QCOMPARE(spy.count(), 0);
    }
}

// The moc output is included after this line because the classes with Q_OBJECT are defined in this
// source file, two of them in an unnamed namespace that other translation units cannot reach.
QT_RAVLIN_TEST_MAIN(tst_QColorLuminancePicker)
#include "tst_qcolorluminancepicker.moc"
