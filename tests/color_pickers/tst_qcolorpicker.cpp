// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "focuschain.h"
#include "metaobjecttable.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QPaintEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using RVL::QColorPicker;

namespace {

// Records the region of every paint event its target receives.
class PaintRecorder : public QObject
{
    Q_OBJECT

public:
    // One entry per paint event, in order of arrival. A test flushes pending events and clears the
    // list before the call under test, so that the count afterwards belongs to that call alone.
    QVector<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // Returning false passes the event on, so the watched picker still paints itself.
        return false;
    }
};

// A picker shown inside a larger window, so that mouse events can reach every
// point of the field (QTest treats the point (0, 0) as "centre") and points
// beyond its edges.
struct Fixture
{
    explicit Fixture(int frameWidth = 0)
        : picker(new QColorPicker(&host))
    {
        // The frame has to be set before sizeHint() is read below, or the picker would be sized
        // without it: with a width of 3, the 220x200 field needs 226x206. For a plain box,
        // QFrame's frame width equals the line width.
        if (frameWidth > 0) {
            picker->setFrameStyle(QFrame::Box | QFrame::Plain);
            picker->setLineWidth(frameWidth);
        }
        // The margin leaves room for drags past the edges: without a frame, field point (-10, -5)
        // lands at (30, 25) in the window and (300, 250) at (340, 280), both still inside the
        // 400x360 host.
        picker->move(40, 30);
        // sizeHint() is protected in the class; layouts reach it through QWidget.
        picker->resize(static_cast<QWidget *>(picker)->sizeHint());
        host.resize(400, 360);
        // The picker starts without the focus, so that no focus frame covers
        // the field's edge; a click gives it the focus.
        host.setFocus();
        host.show();
    }

    // Gives false when the wait times out, so callers wrap it in QVERIFY before they send any
    // input to the window.
    bool exposed() { return QTest::qWaitForWindowExposed(&host); }

    // Window position of a point given relative to the field's top-left corner.
    QPoint at(const QPoint &fieldPoint) const { return picker->pos() + picker->contentsRect().topLeft() + fieldPoint; }

    // Sent to the window rather than to the picker, so Qt picks the receiver as it does for real
    // input. The pressed widget then holds the mouse until the release, which is why later moves
    // outside the field still reach it.
    void press(const QPoint &fieldPoint) { QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at(fieldPoint)); }
    // Names no button itself: after press() it acts as a drag, without one as a plain hover.
    void move(const QPoint &fieldPoint) { QTest::mouseMove(host.windowHandle(), at(fieldPoint)); }
    void release(const QPoint &fieldPoint)
    {
        QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at(fieldPoint));
    }

    // The picker as rendered, indexed by field coordinates.
    QImage field() const { return picker->grab(picker->contentsRect()).toImage(); }

    // Must stay declared before picker: members are initialised in declaration order, and the
    // picker is built with &host as its parent. As parent, host also deletes the picker.
    QWidget host;
    QColorPicker *picker;
};

bool isBlack(const QImage &image, int x, int y)
{
    // The field is drawn at value 200, so its strongest channel is 200 and no field colour is
    // black. Exact black therefore identifies the crosshair.
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Checks that the crosshair's bars stand exactly around the field point c.
void verifyCrosshairAt(const QImage &image, const QPoint &c)
{
    // Each bar is 20 pixels long and 2 thick, running from 9 before c to 10 after it. For c =
    // (127, 0) the horizontal bar covers columns 118 to 137 in rows 0 and 1. Parts outside the
    // image are skipped, since the crosshair is cut off at the edges.
    for (int x = c.x() - 9; x <= c.x() + 10; ++x) {
        if (x < 0 || x >= image.width())
            continue;
        for (int y = c.y(); y <= c.y() + 1; ++y) {
            // The thickness grows from c downwards, so with c inside the field just the lower
            // limit needs a check. At (219, 199) row 200 drops out and row 199 alone is tested.
            if (y < image.height())
                QVERIFY2(isBlack(image, x, y), qPrintable(QStringLiteral("horizontal bar at %1,%2").arg(x).arg(y)));
        }
    }
    for (int y = c.y() - 9; y <= c.y() + 10; ++y) {
        if (y < 0 || y >= image.height())
            continue;
        for (int x = c.x(); x <= c.x() + 1; ++x) {
            if (x < image.width())
                QVERIFY2(isBlack(image, x, y), qPrintable(QStringLiteral("vertical bar at %1,%2").arg(x).arg(y)));
        }
    }
    // Just beyond the ends of both bars the field shows again.
    const QPoint outside[] = { { c.x() - 10, c.y() }, { c.x() + 11, c.y() }, { c.x(), c.y() - 10 },
        { c.x(), c.y() + 11 }, { c.x() + 2, c.y() + 2 } };
    // Four points lie one pixel past the bar ends; the fifth sits diagonally beside the centre and
    // would catch a filled square. For c = (0, 0) the two points at -10 are skipped and the other
    // three remain.
    for (const QPoint &p : outside) {
        if (image.rect().contains(p))
            QVERIFY2(!isBlack(image, p.x(), p.y()), qPrintable(QStringLiteral("field at %1,%2").arg(p.x()).arg(p.y())));
    }
}

// Field point of the crosshair for a selection.
QPoint markOf(int hue, int sat)
{
    // Multiplying before the integer division keeps the precision, and the result is truncated.
    // Hue 150, saturation 128 gives x = 210 * 219 / 360 = 127 and y = 127 * 199 / 255 = 99. Hue
    // 359 still maps to column 0, hue 0 to column 219.
    return QPoint(((360 - hue) * 219) / 360, ((255 - sat) * 199) / 255);
}

// Counts the key presses that reach it from its children.
class KeyRecorder : public QWidget
{
    Q_OBJECT

public:
    int keys = 0;

protected:
    // The base handler is not called, so the event stays accepted and travels no further up; a key
    // press is counted once.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// Each test builds its own picker, so no selection or focus carries over from one row to the next.
class tst_QColorPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectNamesClassAndMembers();
    void newPickerStartsAtHue150Saturation255();
    void sizeHintAddsFrame_data();
    void sizeHintAddsFrame();
    void pressEmitsPickedColour_data();
    void pressEmitsPickedColour();
    void dragBeyondFieldClamps_data();
    void dragBeyondFieldClamps();
    void pressingTwiceEmitsTwice();
    void extremePositionsClamp_data();
    void extremePositionsClamp();
    void setColClampsAndStaysSilent();
    void setColRepaintsOnlyBothCrosshairs_data();
    void setColRepaintsOnlyBothCrosshairs();
    void setColWithStoredValuesRepaintsNothing();
    void fieldShowsHueAndSaturationAtValue200_data();
    void fieldShowsHueAndSaturationAtValue200();
    void takesFocusByTabAndClick();
    void keysMoveCrosshair_data();
    void keysMoveCrosshair();
    void otherKeysGoToParent();
    void focusFrameCoversOnlyFieldEdge_data();
    void focusFrameCoversOnlyFieldEdge();
};

void tst_QColorPicker::metaObjectNamesClassAndMembers()
{
    // Signatures are given in normalised form, without spaces or parameter names, as the
    // meta-object stores them. The helper's text doubles as the failure message; an empty one
    // means a match.
    const QString mismatch = metaObjectMismatch(QColorPicker::staticMetaObject,
        { "RVL::QColorPicker", &QFrame::staticMetaObject,
            { { "newCol(int,int)", QMetaMethod::Signal }, { "setCol(int,int)", QMetaMethod::Slot } }, {} });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    QColorPicker picker(nullptr);
    QVERIFY(qobject_cast<QFrame *>(&picker));
    QVERIFY(picker.inherits("QFrame"));
}

void tst_QColorPicker::newPickerStartsAtHue150Saturation255()
{
    Fixture f;
    // Connected before the window is exposed, so the final count of zero also covers showing and
    // rendering the picker.
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    QVERIFY(f.exposed());
    QCOMPARE(f.picker->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(f.picker->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // With this attribute Qt does not erase the background first, so the picker has to fill its
    // exposed area itself.
    QVERIFY(f.picker->testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(!f.picker->hasMouseTracking());
    // Hue 150 gives 210 * 219 / 360 = 127.75, truncated to 127; saturation 255 is the top row,
    // where the upper part of the vertical bar is cut off.
    verifyCrosshairAt(f.field(), QPoint(127, 0));
    QCOMPARE(f.picker->selectedHue(), 150);
    QCOMPARE(f.picker->selectedSaturation(), 255);

    // Moving the pointer over it without a button reports nothing.
    f.move(QPoint(50, 50));
    QCOMPARE(spy.count(), 0);
}

void tst_QColorPicker::sizeHintAddsFrame_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<QSize>("hint");
    QTest::addRow("no frame") << 0 << QSize(220, 200);
    QTest::addRow("frame 2") << 2 << QSize(224, 204);
}

void tst_QColorPicker::sizeHintAddsFrame()
{
    QFETCH(int, frameWidth);
    QFETCH(QSize, hint);
    Fixture f(frameWidth);
    QCOMPARE(f.picker->frameWidth(), frameWidth);
    QCOMPARE(static_cast<QWidget *>(f.picker)->sizeHint(), hint);
}

void tst_QColorPicker::pressEmitsPickedColour_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    QTest::addColumn<QPoint>("mark");
    // Points are relative to the field, so framed and unframed rows expect the same values. A
    // picker that forgot to subtract its frame would fail the framed ones.
    for (int frameWidth : { 0, 3 }) {
        const QByteArray frame = frameWidth ? " framed" : "";
        // Column 0 would be hue 360, but a reported hue ends at 359.
        QTest::addRow("top left%s", frame.constData()) << frameWidth << QPoint(0, 0) << 359 << 255 << QPoint(0, 0);
        QTest::addRow("bottom right%s", frame.constData())
            << frameWidth << QPoint(219, 199) << 0 << 0 << QPoint(219, 199);
        // Both mappings truncate, so the mark lies one pixel up and left.
        QTest::addRow("middle%s", frame.constData()) << frameWidth << QPoint(110, 100) << 180 << 127 << QPoint(109, 99);
    }
}

void tst_QColorPicker::pressEmitsPickedColour()
{
    QFETCH(int, frameWidth);
    QFETCH(QPoint, point);
    QFETCH(int, hue);
    QFETCH(int, sat);
    QFETCH(QPoint, mark);

    Fixture f(frameWidth);
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    f.press(point);
    // Checked before the release to show that the press itself reports; the release must then add
    // nothing.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList { hue, sat }));
    f.release(point);
    QCOMPARE(spy.count(), 1);
    // The click has also given the picker the focus, so for marks at the edge the crosshair must
    // stay black over the focus frame.
    verifyCrosshairAt(f.field(), mark);
}

void tst_QColorPicker::dragBeyondFieldClamps_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    QTest::addColumn<QPoint>("mark");
    QTest::addRow("left and above") << QPoint(-10, -5) << 359 << 255 << QPoint(0, 0);
    QTest::addRow("right and below") << QPoint(300, 250) << 0 << 0 << QPoint(219, 199);
    // Each axis clamps on its own: the column is forced to the left edge while row 100 still
    // yields saturation 127.
    QTest::addRow("far left, inside rows") << QPoint(-40, 100) << 359 << 127 << QPoint(0, 99);
}

void tst_QColorPicker::dragBeyondFieldClamps()
{
    QFETCH(QPoint, point);
    QFETCH(int, hue);
    QFETCH(int, sat);
    QFETCH(QPoint, mark);

    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    // The drag has to start inside the field for the picker to hold the mouse. This press accounts
    // for the first signal, so the drag's result is at index 1.
    f.press(QPoint(110, 100));
    f.move(point);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1), (QVariantList { hue, sat }));
    // Further moves out there clamp to the same selection and still report it.
    f.move(point + QPoint(-1, 0));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2), (QVariantList { hue, sat }));
    f.release(point);
    verifyCrosshairAt(f.field(), mark);
}

void tst_QColorPicker::pressingTwiceEmitsTwice()
{
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    for (int i = 0; i < 2; ++i) {
        f.press(QPoint(73, 20));
        f.release(QPoint(73, 20));
    }
    // The second click picks what is already selected and is reported all the same: newCol
    // announces a pick, not a change.
    QCOMPARE(spy.count(), 2);
    // Column 73 gives 360 - 73 * 360 / 219 = 240; row 20 gives 255 - 20 * 255 / 199 = 230, with
    // the quotient truncated to 25.
    QCOMPARE(spy.at(0), (QVariantList { 240, 230 }));
    QCOMPARE(spy.at(1), spy.at(0));
}

void tst_QColorPicker::extremePositionsClamp_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    // Fits in a 32-bit int, but 360 times it does not, so the position must be limited to the
    // field before it is scaled.
    const int far = 2000000000;
    QTest::addRow("far above left") << QPoint(-far, -far) << 359 << 255;
    QTest::addRow("far below right") << QPoint(far, far) << 0 << 0;
    QTest::addRow("int limits") << QPoint(std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()) << 359
                                << 0;
}

void tst_QColorPicker::extremePositionsClamp()
{
    QFETCH(QPoint, pos);
    QFETCH(int, hue);
    QFETCH(int, sat);
    // Positions no pointer reaches, as a synthesised event may carry them
    // (INT_MIN itself is left out: QMouseEvent::pos() cannot round it).
    QColorPicker picker(nullptr);
    picker.setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame matters here: moving INT_MIN + 1 into field coordinates by a plain int subtraction
    // of 3 would overflow.
    picker.setLineWidth(3);
    QSignalSpy spy(&picker, &QColorPicker::newCol);
    QMouseEvent press(QEvent::MouseButtonPress, pos, pos, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&picker, &press);
    // A move has no button that caused it, so the first button argument is NoButton and the held
    // left button appears in the second. Sending events directly skips the window, which is why
    // the picker need not be shown.
    QMouseEvent move(QEvent::MouseMove, pos, pos, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&picker, &move);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0), (QVariantList { hue, sat }));
    QCOMPARE(spy.at(1), (QVariantList { hue, sat }));
}

void tst_QColorPicker::setColClampsAndStaysSilent()
{
    Fixture f;
    QVERIFY(f.exposed());
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    // If setCol() emitted newCol, a receiver handing the value back through the slot would set off
    // another round of signals.
    f.picker->setCol(-5, 300);
    QCOMPARE(spy.count(), 0);
    // Hue 0, saturation 255: the right end of the top row.
    verifyCrosshairAt(f.field(), QPoint(219, 0));
    QCOMPARE(f.picker->selectedHue(), 0);
    QCOMPARE(f.picker->selectedSaturation(), 255);
    // The slot is reachable by name, as a connection by signature needs.
    QVERIFY(QMetaObject::invokeMethod(f.picker, "setCol", Q_ARG(int, 359), Q_ARG(int, 0)));
    QCOMPARE(spy.count(), 0);
    verifyCrosshairAt(f.field(), QPoint(0, 199));
}

void tst_QColorPicker::setColRepaintsOnlyBothCrosshairs_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    QTest::addColumn<QPoint>("newMark");
    for (int frameWidth : { 0, 4 }) {
        const QByteArray frame = frameWidth ? " framed" : "";
        QTest::addRow("far corner%s", frame.constData()) << frameWidth << 0 << 0 << QPoint(219, 199);
        QTest::addRow("top left%s", frame.constData()) << frameWidth << 359 << 255 << QPoint(0, 0);
        // Hue 145 gives 215 * 219 / 360 = 130 and saturation 250 gives 5 * 199 / 255 = 3, so the
        // new crosshair is shifted by 3 both ways and shares most of its square with the old one
        // at (127, 0).
        QTest::addRow("overlapping%s", frame.constData()) << frameWidth << 145 << 250 << QPoint(130, 3);
    }
}

void tst_QColorPicker::setColRepaintsOnlyBothCrosshairs()
{
    QFETCH(int, frameWidth);
    QFETCH(int, hue);
    QFETCH(int, sat);
    QFETCH(QPoint, newMark);

    Fixture f(frameWidth);
    QVERIFY(f.exposed());
    PaintRecorder recorder;
    f.picker->installEventFilter(&recorder);
    // Lets paint events left over from showing the window arrive now, so that clear() discards
    // them.
    QCoreApplication::processEvents();
    recorder.regions.clear();

    f.picker->setCol(hue, sat);
    // The repaint happens within the call.
    QCOMPARE(recorder.regions.count(), 1);
    const QPoint origin = f.picker->contentsRect().topLeft() - QPoint(9, 9);
    QRegion expected(QRect(origin + QPoint(127, 0), QSize(20, 20)));
    expected += QRect(origin + newMark, QSize(20, 20));
    // Clipped to the whole picker, not to the field, so a square near the edge reaches into the
    // frame. With a frame of 4 the old square starts at (122, -5) and keeps 15 of its 20 rows.
    QCOMPARE(recorder.regions.first(), expected.intersected(f.picker->rect()));
    verifyCrosshairAt(f.field(), newMark);
}

void tst_QColorPicker::setColWithStoredValuesRepaintsNothing()
{
    Fixture f;
    QVERIFY(f.exposed());
    PaintRecorder recorder;
    f.picker->installEventFilter(&recorder);
    QCoreApplication::processEvents();
    recorder.regions.clear();

    f.picker->setCol(150, 255);
    QCOMPARE(recorder.regions.count(), 0);
    f.picker->setCol(0, 0);
    QCOMPARE(recorder.regions.count(), 1);
    // Values that clamp to the stored selection count as the same.
    f.picker->setCol(-1, -1);
    f.picker->setCol(0, 0);
    // A repaint that was merely scheduled would be delivered here and raise the count.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.regions.count(), 1);
}

void tst_QColorPicker::fieldShowsHueAndSaturationAtValue200_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    // Hue falls from 360 (red) at the left to 0 (red) at the right.
    QTest::addRow("left edge red") << 0 << QPoint(0, 0) << QColor(200, 0, 0);
    QTest::addRow("hue 240 blue") << 0 << QPoint(73, 0) << QColor(0, 0, 200);
    // Sample points must avoid the starting crosshair, which covers columns 118 to 137 in the top
    // two rows; column 146 is clear of it.
    QTest::addRow("hue 120 green") << 0 << QPoint(146, 0) << QColor(0, 200, 0);
    QTest::addRow("right edge red") << 0 << QPoint(219, 0) << QColor(200, 0, 0);
    QTest::addRow("top full saturation") << 0 << QPoint(146, 30) << QColor::fromHsv(120, 217, 200);
    QTest::addRow("middle row") << 0 << QPoint(73, 100) << QColor::fromHsv(240, 127, 200);
    QTest::addRow("bottom grey") << 0 << QPoint(60, 199) << QColor(200, 200, 200);
    QTest::addRow("framed blue") << 5 << QPoint(73, 0) << QColor(0, 0, 200);
    QTest::addRow("framed bottom grey") << 5 << QPoint(219, 199) << QColor(200, 200, 200);
}

void tst_QColorPicker::fieldShowsHueAndSaturationAtValue200()
{
    QFETCH(int, frameWidth);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);

    Fixture f(frameWidth);
    const QImage field = f.field();
    // Compared first because the pixel lookup relies on it: the frame is cropped away and one
    // image pixel stands for one field point.
    QCOMPARE(field.size(), QSize(220, 200));
    QCOMPARE(field.pixel(point), colour.rgb());
}

void tst_QColorPicker::takesFocusByTabAndClick()
{
    Fixture f;
    QCOMPARE(f.picker->focusPolicy(), Qt::StrongFocus);
    checkTabReachesAndLeaves(&f.host, f.picker, QPoint(40, 320));
    // A failed check inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;

    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    f.press(QPoint(110, 100));
    f.release(QPoint(110, 100));
    QVERIFY(f.picker->hasFocus());
    // The click that gave the focus picked as any click does.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList { 180, 127 }));
}

void tst_QColorPicker::keysMoveCrosshair_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("newHue");
    QTest::addColumn<int>("newSat");
    // Typed as flags to match the column: Qt Test compares the type of each value with its column
    // at run time, and a bare enumerator has a different type. The int() casts on the keys serve
    // the same end.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The crosshair moves the way the arrow points: hue grows to the left,
    // saturation upwards.
    QTest::addRow("left") << 150 << 128 << int(Qt::Key_Left) << none << 151 << 128;
    QTest::addRow("right") << 150 << 128 << int(Qt::Key_Right) << none << 149 << 128;
    QTest::addRow("up") << 150 << 128 << int(Qt::Key_Up) << none << 150 << 129;
    QTest::addRow("down") << 150 << 128 << int(Qt::Key_Down) << none << 150 << 127;
    QTest::addRow("shift left") << 150 << 128 << int(Qt::Key_Left) << shift << 160 << 128;
    QTest::addRow("shift right") << 150 << 128 << int(Qt::Key_Right) << shift << 140 << 128;
    QTest::addRow("shift up") << 150 << 128 << int(Qt::Key_Up) << shift << 150 << 138;
    QTest::addRow("shift down") << 150 << 128 << int(Qt::Key_Down) << shift << 150 << 118;
    QTest::addRow("page up") << 150 << 128 << int(Qt::Key_PageUp) << none << 150 << 138;
    QTest::addRow("page down") << 150 << 128 << int(Qt::Key_PageDown) << none << 150 << 118;
    QTest::addRow("home") << 150 << 128 << int(Qt::Key_Home) << none << 359 << 128;
    QTest::addRow("end") << 150 << 128 << int(Qt::Key_End) << none << 0 << 128;
    // At the ends the selection stays and is reported, as a click there is.
    QTest::addRow("left at left end") << 359 << 40 << int(Qt::Key_Left) << none << 359 << 40;
    QTest::addRow("right at right end") << 0 << 40 << int(Qt::Key_Right) << none << 0 << 40;
    QTest::addRow("up at top") << 20 << 255 << int(Qt::Key_Up) << none << 20 << 255;
    // A step of ten from 354 would reach 364; the hue stops at 359 and does not wrap round to 4.
    // In the next two rows 6 - 10 stops at 0 and 250 + 10 at 255.
    QTest::addRow("shift left near left end") << 354 << 40 << int(Qt::Key_Left) << shift << 359 << 40;
    QTest::addRow("page down near bottom") << 20 << 6 << int(Qt::Key_PageDown) << none << 20 << 0;
    QTest::addRow("page up near top") << 20 << 250 << int(Qt::Key_PageUp) << none << 20 << 255;
}

void tst_QColorPicker::keysMoveCrosshair()
{
    QFETCH(int, hue);
    QFETCH(int, sat);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, newHue);
    QFETCH(int, newSat);

    Fixture f;
    QVERIFY(f.exposed());
    f.picker->setCol(hue, sat);
    f.picker->setFocus();
    // Focus arrives once the window is active, which may take a few event loop turns. The key goes
    // to the window, and from there to whichever widget has the focus.
    QTRY_VERIFY(f.picker->hasFocus());
    QSignalSpy spy(f.picker, &QColorPicker::newCol);
    QTest::keyClick(f.host.windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(spy.count(), 1);
    // The signal is what proves a single step: hues 150 and 151 both map to column 127, so the
    // crosshair alone could not tell them apart.
    QCOMPARE(spy.at(0), (QVariantList { newHue, newSat }));
    verifyCrosshairAt(f.field(), markOf(newHue, newSat));
}

void tst_QColorPicker::otherKeysGoToParent()
{
    KeyRecorder host;
    auto *picker = new QColorPicker(&host);
    picker->resize(220, 200);
    host.resize(300, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    picker->setFocus();
    QTRY_VERIFY(picker->hasFocus());
    QSignalSpy spy(picker, &QColorPicker::newCol);
    for (Qt::Key key : { Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_Plus })
        QTest::keyClick(host.windowHandle(), key);
    // Each key the picker leaves unhandled passes to the parent exactly once.
    QCOMPARE(host.keys, 4);
    QTest::keyClick(host.windowHandle(), Qt::Key_Up);
    // Still 4, as the picker consumed the arrow key. The single signal below also shows that the
    // four earlier keys picked nothing.
    QCOMPARE(host.keys, 4);
    QCOMPARE(spy.count(), 1);
}

void tst_QColorPicker::focusFrameCoversOnlyFieldEdge_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addRow("no frame") << 0;
    QTest::addRow("frame 3") << 3;
}

void tst_QColorPicker::focusFrameCoversOnlyFieldEdge()
{
    QFETCH(int, frameWidth);
    Fixture f(frameWidth);
    QVERIFY(f.exposed());
    // The mark is at (97, 99), so its bars end well inside the two-pixel ring compared below.
    f.picker->setCol(200, 128); // crosshair away from the edges
    QVERIFY(!f.picker->hasFocus());
    const QImage without = f.picker->grab().toImage();

    f.picker->setFocus();
    QTRY_VERIFY(f.picker->hasFocus());
    const QImage with = f.picker->grab().toImage();
    const QRgb highlight = f.picker->palette().color(QPalette::Highlight).rgb();
    // The images show the whole picker, so the field is offset by the frame. With a frame of 3 it
    // spans columns 3 to 222 and the inner part 5 to 220; the QFrame border outside it must not
    // change with the focus.
    const QRect field(f.picker->contentsRect().topLeft(), QSize(220, 200));
    const QRect inner = field.adjusted(2, 2, -2, -2);
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const bool onEdge = field.contains(x, y) && !inner.contains(x, y);
            if (onEdge)
                QVERIFY2(with.pixel(x, y) == highlight, qPrintable(QStringLiteral("edge at %1,%2").arg(x).arg(y)));
            else
                QVERIFY2(with.pixel(x, y) == without.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    f.picker->clearFocus();
    QTRY_VERIFY(!f.picker->hasFocus());
    // Losing the focus must bring back the very same image, with no trace of the ring.
    QCOMPARE(f.picker->grab().toImage(), without);
}

// The .moc include that follows supplies the meta-object code for the Q_OBJECT classes defined in
// this source; two of them are in an unnamed namespace and cannot be reached from another
// translation unit.
QT_RAVLIN_TEST_MAIN(tst_QColorPicker)
#include "tst_qcolorpicker.moc"
