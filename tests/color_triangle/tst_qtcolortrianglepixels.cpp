// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "pixelratio.h"
#include "testmain.h"
#include "trianglecheck.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtGui/QBackingStore>
#include <QtGui/QPalette>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <cmath>

using namespace PixelRatio;

namespace {

using TriangleCheck::hsv;

// One triangle as a test draws it: size, margins and colour.
struct Scene
{
    const char *name;
    QSize size;
    QMargins margins;
    QColor color;
    QByteArray digestAtRatio1;
    // Where Qt 6 paints the scene otherwise; empty where it paints the same.
    QByteArray digestAtRatio1Qt6 = QByteArray();
};

// Digests of these scenes as the widget painted them before it painted at the
// screen's pixel ratio; at ratio 1 every pixel must stay as it was. Taken with
// Qt 5.15 and Qt 6.4, which paint every scene alike but one: for hue 10 Qt 6's
// QColor::setHsv() rounds the hue corner's green up to 43, where Qt 5 gives 42,
// so in "tall 90x300" 517 pixels of the triangle's fill have a green one
// higher, and no other pixel differs.
const Scene scenes[] = {
    { "default 200", QSize(200, 200), QMargins(), QColor(), "0c45ebbd855bfa9de8fba3c3c4b08c8c2c0c2a1f" },
    { "wide 150x120", QSize(150, 120), QMargins(), hsv(300, 100, 100), "95dcca609a6b28c381f171b5f45f912fc65ed09f" },
    { "margins", QSize(240, 215), QMargins(25, 10, 15, 25), hsv(120, 180, 160),
        "372ab8fbecf24564c697368863633fc27e8785c2" },
    { "rgb yellow 600", QSize(600, 600), QMargins(), QColor(255, 255, 0), "467acc26b18acc0a325aca622c93789dfcf663cf" },
    { "grey 37", QSize(37, 37), QMargins(), QColor(128, 128, 128), "c216a1a45a2a891b36b5256122cc6a874950a7b8" },
    { "tall 90x300", QSize(90, 300), QMargins(), hsv(10, 250, 90), "48322fa210f9e91146c6c217c91d9758e6bdaab6",
        "fb9282dcbdb4c4283e6a64211d27cc6379d27933" },
    { "800", QSize(800, 800), QMargins(), hsv(200, 180, 200), "0045fbd3fd93aa159b2c677366309f0425c88b3b" },
};

// Whether the digests were taken with this Qt.
bool canCompareWithReference()
{
    return (QT_VERSION_MAJOR == 5 && QT_VERSION_MINOR == 15) || (QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4);
}

// Pixel ratio of the screen the tests run on.
qreal screenRatio()
{
    QWidget probe;
    return probe.devicePixelRatioF();
}

} // namespace

class tst_QtColorTrianglePixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratio1RendersAsBefore_data();
    void ratio1RendersAsBefore();
    void focusCircleChangesOnlyRingEdge();
    void ratio2HasDevicePixels();
    void keptPaintMatchesFreshPaint_data();
    void keptPaintMatchesFreshPaint();
};

void tst_QtColorTrianglePixels::ratio1RendersAsBefore_data()
{
    QTest::addColumn<int>("scene");
    for (int i = 0; i < int(sizeof(scenes) / sizeof(scenes[0])); ++i)
        QTest::addRow("%s", scenes[i].name) << i;
}

void tst_QtColorTrianglePixels::ratio1RendersAsBefore()
{
    QFETCH(int, scene);
    if (screenRatio() != 1.0)
        QSKIP("the screen's pixel ratio is not 1");
    if (!canCompareWithReference())
        QSKIP("the reference digests were taken with Qt 5.15 and Qt 6.4");
    const Scene &s = scenes[scene];
    QtColorTriangle w;
    w.setContentsMargins(s.margins);
    w.resize(s.size);
    if (s.color.isValid())
        w.setColor(s.color);
    const QImage pixels = devicePixels(&w);
    dumpForReview(QStringLiteral("triangle-") + QLatin1String(s.name), pixels);
    const bool qt6 = QT_VERSION_MAJOR == 6 && !s.digestAtRatio1Qt6.isEmpty();
    QCOMPARE(pixelDigest(pixels), qt6 ? s.digestAtRatio1Qt6 : s.digestAtRatio1);
}

void tst_QtColorTrianglePixels::focusCircleChangesOnlyRingEdge()
{
    // 200 by 200: ring radius 99 about the middle of pixel (99, 99); the
    // cue's two circles cover the outermost 4 pixels of the ring, up to the
    // outer edge: 2 in the text colour outside, 2 in the window colour inside.
    QtColorTriangle w;
    w.resize(200, 200);
    w.setColor(hsv(150, 200, 180));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.clearFocus();
    QTRY_VERIFY(!w.hasFocus());
    const QImage without = devicePixels(&w);

    w.setFocus();
    QTRY_VERIFY(w.hasFocus());
    const QImage with = devicePixels(&w);
    const qreal r = w.devicePixelRatioF();
    QCOMPARE(with.size(), QSize(200, 200) * r);
    const QRgb text = w.palette().color(QPalette::WindowText).rgb();
    const QRgb window = w.palette().color(QPalette::Window).rgb();
    const double center = 99.5 * r;
    // The circles' pens, one device pixel wider on each side for antialiasing.
    const double inner = 95.5 * r - 1;
    const double outer = 99.5 * r + 1;
    const double between = 97.5 * r;
    int changed = 0;
    int textOutside = 0;
    int windowInside = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            const double d = std::hypot(x + 0.5 - center, y + 0.5 - center);
            QVERIFY2(d >= inner && d <= outer, qPrintable(QStringLiteral("%1,%2 at %3").arg(x).arg(y).arg(d)));
            if (with.pixel(x, y) == text && d > between)
                ++textOutside;
            if (with.pixel(x, y) == window && d < between)
                ++windowInside;
        }
    }
    // Most of a band 4 pixels wide all around the ring.
    const double circumference = 2 * 3.141592653589793 * 97.5 * r;
    QVERIFY2(changed > 3 * r * circumference, qPrintable(QString::number(changed)));
    QVERIFY2(textOutside > 0.5 * r * circumference, qPrintable(QString::number(textOutside)));
    QVERIFY2(windowInside > 0.5 * r * circumference, qPrintable(QString::number(windowInside)));

    w.clearFocus();
    QTRY_VERIFY(!w.hasFocus());
    QCOMPARE(devicePixels(&w), without);
}

void tst_QtColorTrianglePixels::ratio2HasDevicePixels()
{
    QT_RAVLIN_REQUIRE_RATIO_2(screenRatio());
    QtColorTriangle w;
    w.resize(200, 200);
    w.setColor(hsv(0, 200, 200)); // hue corner up, marker out of the way
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.clearFocus();
    QTRY_VERIFY(!w.hasFocus());
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    const QImage image = devicePixels(&w);
    QCOMPARE(image.size(), QSize(400, 400));

    // Across the ring's outer edge, up left (logical row 30, columns 15 to
    // 45) and down right, the edge's antialiasing and the ring's colours
    // change from one device pixel to the next, not in pairs.
    QVector<QRgb> upLeft;
    QVector<QRgb> downRight;
    for (int x = 30; x < 90; ++x) {
        upLeft.append(image.pixel(x, 61));
        downRight.append(image.pixel(399 - x, 399 - 61));
    }
    QVERIFY2(differingPairs(upLeft) >= 4, qPrintable(QString::number(differingPairs(upLeft))));
    QVERIFY2(differingPairs(downRight) >= 4, qPrintable(QString::number(differingPairs(downRight))));
    // Inside the triangle (hue corner at the top) the fill does the same.
    QVector<QRgb> fill;
    for (int x = 140; x < 260; ++x)
        fill.append(image.pixel(x, 2 * 120 + 1));
    QVERIFY2(differingPairs(fill) > 20, qPrintable(QString::number(differingPairs(fill))));

    // The mouse still works in device-independent pixels: straight right of
    // the centre on the ring is hue 90.
    QSignalSpy spy(&w, &QtColorTriangle::colorChanged);
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, QPoint(190, 99));
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, QPoint(190, 99));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w.color(), hsv(90, 200, 200));
}

namespace {

// The steps a shown triangle goes through before its screen is compared.
enum class Steps { DragInTriangle, DragOnRing, RingThenTriangle, SetColors, Keys, Palette, Focus, Resize };

// What the window's backing store holds, as the widget's updates left it, in
// device pixels.
QImage screenPixels(QtColorTriangle *w)
{
    QApplication::processEvents();
    QPaintDevice *device = w->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        return QImage();
    const QImage *stored = static_cast<QImage *>(device);
    return stored->copy(QRect(QPoint(0, 0), w->size() * w->devicePixelRatioF())).convertToFormat(QImage::Format_RGB32);
}

void drag(QtColorTriangle *w, const QVector<QPoint> &path)
{
    QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, path.first());
    for (const QPoint &p : path) {
        QTest::mouseMove(w->windowHandle(), p);
        // Painted after every move, as a drag is, so that each paint builds on the last.
        QApplication::processEvents();
    }
    QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, path.last());
}

void runSteps(QtColorTriangle *w, Steps steps)
{
    switch (steps) {
    case Steps::DragInTriangle:
        // To and fro across the middle, and out past an edge, where the
        // selector stops on the edge.
        drag(w, { { 100, 100 }, { 104, 98 }, { 110, 95 }, { 95, 110 }, { 80, 120 }, { 40, 170 }, { 101, 101 } });
        break;
    case Steps::DragOnRing:
        drag(w, { { 195, 100 }, { 190, 130 }, { 100, 195 }, { 10, 100 } });
        break;
    case Steps::RingThenTriangle:
        // The triangle turns, its selector moves, and it turns again: each
        // paint puts back only part of the ring.
        drag(w, { { 195, 100 }, { 193, 110 }, { 188, 125 } });
        drag(w, { { 100, 100 }, { 108, 96 }, { 90, 112 } });
        drag(w, { { 100, 5 }, { 110, 6 }, { 60, 15 } });
        break;
    case Steps::SetColors:
        for (const QColor &c : { hsv(10, 200, 200), hsv(10, 90, 250), hsv(250, 90, 250), QColor(Qt::gray) }) {
            w->setColor(c);
            screenPixels(w);
        }
        break;
    case Steps::Keys:
        for (const int key : { Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right }) {
            QTest::keyClick(w, Qt::Key(key), key == Qt::Key_Down ? Qt::ShiftModifier : Qt::NoModifier);
            screenPixels(w);
        }
        break;
    case Steps::Palette: {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(40, 60, 80));
        w->setPalette(palette);
        break;
    }
    case Steps::Focus:
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        screenPixels(w);
        w->clearFocus();
        QTRY_VERIFY(!w->hasFocus());
        screenPixels(w);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        break;
    case Steps::Resize:
        w->resize(180, 160);
        screenPixels(w);
        w->resize(190, 210);
        break;
    }
}

} // namespace

void tst_QtColorTrianglePixels::keptPaintMatchesFreshPaint_data()
{
    QTest::addColumn<int>("steps");
    QTest::addRow("drag in the triangle") << int(Steps::DragInTriangle);
    QTest::addRow("drag on the ring") << int(Steps::DragOnRing);
    QTest::addRow("ring, triangle, ring") << int(Steps::RingThenTriangle);
    QTest::addRow("colours set") << int(Steps::SetColors);
    QTest::addRow("keys") << int(Steps::Keys);
    QTest::addRow("palette") << int(Steps::Palette);
    QTest::addRow("focus") << int(Steps::Focus);
    QTest::addRow("resize") << int(Steps::Resize);
}

// A paint builds on what the last one kept; after any series of changes the
// screen shows what a paint from scratch of the same state shows.
void tst_QtColorTrianglePixels::keptPaintMatchesFreshPaint()
{
    QFETCH(int, steps);
    QtColorTriangle w;
    w.resize(200, 200);
    w.setColor(hsv(150, 200, 180));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.clearFocus();
    QTRY_VERIFY(!w.hasFocus());
    const QImage before = screenPixels(&w);
    if (before.isNull())
        QSKIP("the window's backing store is not an image");
    QCOMPARE(before, devicePixels(&w));

    runSteps(&w, Steps(steps));
    const QImage kept = screenPixels(&w);
    QVERIFY(kept != before);
    // A change of palette, even to the same one, makes the next paint start
    // from nothing; unlike a resize, it leaves the selector where it is.
    QEvent paletteChange(QEvent::PaletteChange);
    QApplication::sendEvent(&w, &paletteChange);
    QCOMPARE(kept, devicePixels(&w));
    QCOMPARE(screenPixels(&w), kept);
}

QT_RAVLIN_TEST_MAIN(tst_QtColorTrianglePixels)
#include "tst_qtcolortrianglepixels.moc"
