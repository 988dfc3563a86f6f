// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"
#include "trianglecheck.h"

#include "colortrianglegeometry_p.h"

#include <QRandomGenerator>

#include <cmath>

// Checks the geometry functions of the colour triangle on plain numbers, with no widget involved.
// The tests follow the chain that a figure goes through: a contents rectangle gives the ring
// radius, a hue gives three corner angles, both give the corner points, and those corners then map
// colours to points and points back to colours. Corner arrays hold the hue corner first, then
// black, then white, and the calls rely on that order. The expected values are mostly worked out
// by hand or by a second method, and the last test feeds random sizes and points through the whole
// chain.
Q_DECLARE_METATYPE(QMargins)

using namespace TriangleCheck;
namespace Geometry = ColorTriangleGeometry;

namespace {

// The corners of the figure in a contents rectangle with the hue corner at the
// angle that the hue gives.
Geometry::CornerPlacement placementFor(const QRect &contents, int hue)
{
    // Filled in the order hue, black, white; placeCorners() takes the array in that same order.
    double angles[3];
    Geometry::cornerAnglesFrom(Geometry::hueCornerAngle(hue), angles);
    // QRect::center() gives whole pixels, so a 200x150 rectangle at the origin is centred on (99,
    // 74) and not on (99.5, 74.5). The hand-worked coordinates further down depend on this.
    return Geometry::placeCorners(QPointF(contents.center()), Geometry::ringRadiusFor(contents), angles);
}

// The fully saturated colour for the hue corner. The hue goes through the corner angle and back
// instead of being used directly, so it carries the same rounding as the lookup: hue 0 comes back
// as 360, and others may come back one degree higher.
QColor hueColorFor(int hue)
{
    return hsv(Geometry::hueFromHueCorner(Geometry::hueCornerAngle(hue)), 255, 255);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a function once for each row
// that its partner ending in _data adds. The column names there must match the names in QFETCH,
// and the types must match too.
class tst_ColorTriangleGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringMeasurement_data();
    void ringMeasurement();
    void angleAtMeasuresCounterClockwise_data();
    void angleAtMeasuresCounterClockwise();
    void hueSetsCornerAngles_data();
    void hueSetsCornerAngles();
    void hueFromHueCornerCoversOneTo360_data();
    void hueFromHueCornerCoversOneTo360();
    void pointFromColorHitsCorners();
    void pointFromColorHandlesVerticalSaturationLine();
    void pointFromColorStaysFiniteOnCollapsedTriangle();
    void colorFromPointAtCorners_data();
    void colorFromPointAtCorners();
    void colorFromPointOnHandWorkedTriangle_data();
    void colorFromPointOnHandWorkedTriangle();
    void colorAndPointRoundTrip();
    void movePointToTriangle_data();
    void movePointToTriangle();
    void movePointWithinFootPixelIsKept();
    void randomInputStaysDefined();
};

void tst_ColorTriangleGeometry::ringMeasurement_data()
{
    QTest::addColumn<QSize>("size");
    // A column type has to be known to the meta-type system, hence the QMargins declaration at the
    // top.
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("diameter");

    // The radius comes from the shorter side, less one and halved in whole numbers: (150 - 1) / 2
    // = 74. The next row swaps the sides and must give the same.
    QTest::addRow("200x150") << QSize(200, 150) << QMargins() << 74 << 1 << 5;
    QTest::addRow("150x200") << QSize(150, 200) << QMargins() << 74 << 1 << 5;
    // This row and the next lie on either side of a step: radius 50 still gives pen 1 and diameter
    // 4, radius 49 drops to 0 and 3.
    QTest::addRow("101x101") << QSize(101, 101) << QMargins() << 50 << 1 << 4;
    QTest::addRow("100x100 pen below one") << QSize(100, 100) << QMargins() << 49 << 0 << 3;
    QTest::addRow("600x600") << QSize(600, 600) << QMargins() << 299 << 5 << 23;
    QTest::addRow("27x27 diameter 1") << QSize(27, 27) << QMargins() << 13 << 0 << 1;
    QTest::addRow("26x26 diameter 0") << QSize(26, 26) << QMargins() << 12 << 0 << 0;
    QTest::addRow("2x2") << QSize(2, 2) << QMargins() << 0 << 0 << 0;
    QTest::addRow("1x1") << QSize(1, 1) << QMargins() << 0 << 0 << 0;
    // The margins take 40 from each dimension, which leaves 200x150, so the figures equal those of
    // the first row.
    QTest::addRow("margins") << QSize(240, 190) << QMargins(30, 10, 10, 30) << 74 << 1 << 5;
    // Margins of 60 on a side of 20 leave a negative size; all measures must then be 0, not
    // negative.
    QTest::addRow("margins wider than widget") << QSize(20, 20) << QMargins(30, 30, 30, 30) << 0 << 0 << 0;
}

void tst_ColorTriangleGeometry::ringMeasurement()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);
    QFETCH(int, radius);
    QFETCH(int, penWidth);
    QFETCH(int, diameter);

    // The contents rectangle as QWidget::contentsRect() gives it.
    const QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(margins);
    const Geometry::RingSize measured = Geometry::measureRing(contents);
    QCOMPARE(measured.ringRadius, radius);
    QCOMPARE(measured.markerPenWidth, penWidth);
    QCOMPARE(measured.markerDiameter, diameter);
    // Two ways to the same radius: placementFor() uses ringRadiusFor() alone, so it must agree
    // with measureRing().
    QCOMPARE(Geometry::ringRadiusFor(contents), radius);

    const QPointF c(contents.center());
    // Held as a double so that r / 5 below is not cut to a whole number: for 74 the corners lie at
    // 74 - 14.8 = 59.2, while integer division would give 60.
    const double r = radius;
    // A start angle of 0.3 keeps all three corners off the axes, so both the sine and the cosine
    // count in each distance.
    const double angles[3] = { 0.3, 0.3 + TwoPiThirds, 0.3 + 2 * TwoPiThirds };
    const Geometry::CornerPlacement placement = Geometry::placeCorners(c, radius, angles);
    for (const QPointF &corner : placement.corners)
        QVERIFY(qAbs(distance(corner, c) - (r - r / 5)) < 1e-9);
    QVERIFY(qAbs(distance(placement.hueMarker, c) - (r - r / 10)) < 1e-9);
    // Fixed numbers for one row, so that the check does not rest only on the formula repeated
    // above.
    if (size == QSize(200, 150) && margins.isNull()) {
        QVERIFY(qAbs(distance(placement.corners[0], c) - 59.2) < 1e-9);
        QVERIFY(qAbs(distance(placement.hueMarker, c) - 66.6) < 1e-9);
    }
}

void tst_ColorTriangleGeometry::angleAtMeasuresCounterClockwise_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");

    // The centre has no direction; 0 is the agreed answer for it.
    QTest::addRow("centre") << QPointF(0, 0) << 0.0;
    // Straight right gives the upper end of the range, not 0. Just above it the angle starts again
    // near 0, as the last row shows with about 0.01.
    QTest::addRow("right") << QPointF(10, 0) << TwoPi;
    // Screen y grows downwards, so a negative y offset points up.
    QTest::addRow("up") << QPointF(0, -10) << HalfPi;
    QTest::addRow("left") << QPointF(-10, 0) << Pi;
    QTest::addRow("down") << QPointF(0, 10) << 3 * HalfPi;
    QTest::addRow("up-right") << QPointF(5, -5) << Pi / 4;
    QTest::addRow("down-right") << QPointF(5, 5) << TwoPi - Pi / 4;
    QTest::addRow("just above right") << QPointF(100, -1) << std::atan2(1.0, 100.0);
}

void tst_ColorTriangleGeometry::angleAtMeasuresCounterClockwise()
{
    QFETCH(QPointF, offset);
    QFETCH(double, angle);

    const QPointF c(40, 40);
    // Whole-number coordinates add up exactly in a double, so the offset that is measured is the
    // one in the row.
    const double measured = Geometry::angleAt(c + offset, c);
    QVERIFY2(qAbs(measured - angle) < 1e-12, qPrintable(QString::number(measured, 'g', 17)));
    if (offset == QPointF(10, 0))
        QCOMPARE(measured, TwoPi); // exactly, never reduced to 0
    QVERIFY(qAbs(Geometry::distanceBetween(c + offset, c) - std::hypot(offset.x(), offset.y())) < 1e-12);
}

void tst_ColorTriangleGeometry::hueSetsCornerAngles_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<double>("angle");

    // Hue runs clockwise from straight up while angles run counter-clockwise from the right, so
    // the angle is a quarter turn less the hue. Hue 90 would come to 0 and is given as 2pi
    // instead.
    QTest::addRow("hue 0 up") << 0 << HalfPi;
    QTest::addRow("hue 90 right, exactly 2pi") << 90 << TwoPi;
    QTest::addRow("hue 180 down") << 180 << 3 * HalfPi;
    QTest::addRow("hue 270 left") << 270 << Pi;
    QTest::addRow("hue 359 just left of up") << 359 << HalfPi + TwoPi / 360;
}

void tst_ColorTriangleGeometry::hueSetsCornerAngles()
{
    QFETCH(int, hue);
    QFETCH(double, angle);

    double angles[3];
    Geometry::cornerAnglesFrom(Geometry::hueCornerAngle(hue), angles);
    if (hue == 0 || hue == 90)
        QCOMPARE(angles[0], angle);
    else
        QVERIFY(qAbs(angles[0] - angle) < 1e-12);

    // Black and white follow counter-clockwise, each kept within [0, 2pi].
    for (int i = 0; i < 3; ++i) {
        // The upper bound is included because hue 90 puts its corner at exactly 2pi.
        QVERIFY(angles[i] >= 0 && angles[i] <= TwoPi);
        // The difference turns negative where the angles wrap. For hue 90 they are 2pi, 2pi/3 and
        // 4pi/3: the first step is -4pi/3, and a full turn added makes it 2pi/3.
        double step = angles[(i + 1) % 3] - angles[i];
        if (step < 0)
            step += TwoPi;
        QVERIFY(qAbs(step - TwoPiThirds) < 1e-12);
    }

    // The hue corner points where the angle says, and hue is read back.
    const QRect contents(0, 0, 200, 150);
    const QPointF c(contents.center());
    // Sine is subtracted because screen y grows downwards; 59.2 is four fifths of the radius 74.
    const QPointF expected(c.x() + std::cos(angle) * 59.2, c.y() - std::sin(angle) * 59.2);
    QVERIFY(distance(placementFor(contents, hue).corners[0], expected) < 1e-9);
    // Reading the hue back floors a product of rounded doubles, so it may come
    // out one degree higher.
    QVERIFY(hueDistance(Geometry::hueFromHueCorner(angles[0]), hue) <= 1);
}

void tst_ColorTriangleGeometry::hueFromHueCornerCoversOneTo360_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("hue");
    // The rows fit 360 less the whole degrees counter-clockwise from up. Straight up gives 360 -
    // 0, half a degree to the left still 360, and half a degree to the right is 359.5 degrees
    // round, so 360 - 359 = 1. The result is therefore never 0.
    QTest::addRow("straight up") << HalfPi << 360;
    QTest::addRow("half a degree left of up") << HalfPi + TwoPi / 720 << 360;
    QTest::addRow("half a degree right of up") << HalfPi - TwoPi / 720 << 1;
    QTest::addRow("right, 2pi") << TwoPi << 90;
    // Both ends of the angle range mean the same direction and must give the same hue.
    QTest::addRow("right, 0") << 0.0 << 90;
    QTest::addRow("down") << 3 * HalfPi << 180;
    QTest::addRow("left") << Pi << 270;
}

void tst_ColorTriangleGeometry::hueFromHueCornerCoversOneTo360()
{
    QFETCH(double, angle);
    QFETCH(int, hue);
    QCOMPARE(Geometry::hueFromHueCorner(angle), hue);
}

void tst_ColorTriangleGeometry::pointFromColorHitsCorners()
{
    const Geometry::CornerPlacement p = placementFor(QRect(0, 0, 200, 150), 40);
    const QPointF *v = p.corners;
    // RGB black and white carry no hue, yet they must land on their corners like the HSV forms
    // below.
    QCOMPARE(Geometry::pointFromColor(QColor(Qt::black), v), v[1]);
    QCOMPARE(Geometry::pointFromColor(QColor(Qt::white), v), v[2]);
    // The pure hue lies on the hue corner, an HSV black on the black corner.
    QVERIFY(distance(Geometry::pointFromColor(hsv(40, 255, 255), v), v[0]) < 1e-9);
    QVERIFY(distance(Geometry::pointFromColor(hsv(40, 0, 0), v), v[1]) < 1e-9);
    QVERIFY(distance(Geometry::pointFromColor(hsv(40, 0, 255), v), v[2]) < 1e-9);
}

void tst_ColorTriangleGeometry::pointFromColorHandlesVerticalSaturationLine()
{
    // Hue corner A, black K, white W chosen so that for saturation 200 the
    // point P3 = A + 55 (W - A) / 255 lies exactly above K.
    const QPointF v[3] = { QPointF(0, 0), QPointF(55, 90), QPointF(255, 0) };
    // Saturation 200 leaves 55 of 255, so P3.x = 255 * 55 / 255 = 55, which is K.x. The line from
    // K to P3 then has no finite slope.
    const int s = 200;
    const int val = 150;
    const QPointF a = v[0], k = v[1], wh = v[2];
    const QPointF p3 = a + (wh - a) * ((255 - s) / 255.0);
    // Guards the setup: if the line were not vertical, the rest would pass without reaching the
    // case it is meant for.
    QCOMPARE(p3.x(), k.x());

    const QPointF got = Geometry::pointFromColor(hsv(10, s, val), v);
    QVERIFY(finite(got));
    // Expected: the point of the value line P1-P2 at x = K.x.
    const QPointF p1 = a + (k - a) * ((255 - val) / 255.0);
    const QPointF p2 = k + (wh - k) * (val / 255.0);
    // With value 150, P1 is about (22.65, 37.06) and P2 about (172.65, 37.06). The divisor is thus
    // 150, t about 0.216, and the expected point about (55, 37.06).
    const double t = (k.x() - p1.x()) / (p2.x() - p1.x());
    const QPointF expected = p1 + (p2 - p1) * t;
    QVERIFY2(distance(got, expected) < 1e-9,
        qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(got.x()).arg(got.y()).arg(expected.x()).arg(expected.y())));

    // Value 0 puts both lines through the black corner.
    QVERIFY(distance(Geometry::pointFromColor(hsv(10, s, 0), v), k) < 1e-9);
}

void tst_ColorTriangleGeometry::pointFromColorStaysFiniteOnCollapsedTriangle()
{
    // One pixel gives radius 0, so all three corners fall on the centre and each edge has length
    // 0. A division by an edge length or a difference of corners would yield infinity or NaN here.
    const QRect contents(0, 0, 1, 1);
    QCOMPARE(Geometry::ringRadiusFor(contents), 0);
    const Geometry::CornerPlacement p = placementFor(contents, 76);
    const QColor colors[] = { hsv(0, 0, 0), hsv(100, 255, 255), hsv(200, 10, 250), QColor(1, 2, 3), QColor(Qt::gray) };
    for (const QColor &c : colors) {
        const QPointF point = Geometry::pointFromColor(c, p.corners);
        QVERIFY(finite(point));
        QCOMPARE(point, QPointF(contents.center()));
        QVERIFY(Geometry::colorFromPoint(point, p.corners, hueColorFor(76)).isValid());
        // A point far from the collapsed figure must still give a valid colour.
        QVERIFY(Geometry::colorFromPoint(QPointF(-500, 900), p.corners, hueColorFor(76)).isValid());
    }
}

void tst_ColorTriangleGeometry::colorFromPointAtCorners_data()
{
    QTest::addColumn<int>("hue");
    // Hues 0 and 180 make the black-white edge horizontal, and hue 90 makes it vertical; the
    // others tilt all the edges or most of them.
    for (int hue : { 0, 45, 90, 137, 180, 250, 300, 359 })
        QTest::addRow("hue %d", hue) << hue;
}

void tst_ColorTriangleGeometry::colorFromPointAtCorners()
{
    QFETCH(int, hue);
    const Geometry::CornerPlacement p = placementFor(QRect(0, 0, 200, 150), hue);
    const QColor hueColor = hueColorFor(hue);

    // Black is compared exactly, since its channels are already at the lower limit.
    QCOMPARE(Geometry::colorFromPoint(p.corners[1], p.corners, hueColor), QColor(0, 0, 0));

    // Channels are floored, so a value that rounding leaves just under 255 comes out as 254. One
    // below is accepted, one above is not.
    auto withinOneBelow = [](int got, int want) { return got == want || got == want - 1; };
    const QColor white = Geometry::colorFromPoint(p.corners[2], p.corners, hueColor);
    QVERIFY(
        withinOneBelow(white.red(), 255) && withinOneBelow(white.green(), 255) && withinOneBelow(white.blue(), 255));

    const QColor atHue = Geometry::colorFromPoint(p.corners[0], p.corners, hueColor);
    QVERIFY2(withinOneBelow(atHue.red(), hueColor.red()) && withinOneBelow(atHue.green(), hueColor.green())
            && withinOneBelow(atHue.blue(), hueColor.blue()),
        qPrintable(atHue.name() + QLatin1String(" vs ") + hueColor.name()));
    QCOMPARE(atHue.spec(), QColor::Rgb);
    QCOMPARE(atHue.alpha(), 255);
}

void tst_ColorTriangleGeometry::colorFromPointOnHandWorkedTriangle_data()
{
    // Hue corner (0, 0) in pure red, black (0, 10), white (10, 10): the short
    // edge is hue-black on the left, the long edge hue-white on the right.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QColor>("color");
    // Row 5: left end x 0 at (127.5, 0, 0), right end x 5 at (255, 127.5,
    // 127.5); half way across: (191.25, 63.75, 63.75), floored.
    QTest::addRow("row 5, middle") << QPointF(2.5, 5) << QColor(191, 63, 63);
    // Half way from red to black is 127.5, floored to 127.
    QTest::addRow("row 5, left end") << QPointF(0, 5) << QColor(127, 0, 0);
    QTest::addRow("row 5, right end") << QPointF(5, 5) << QColor(255, 127, 127);
    // Row 8: left (51, 0, 0), right x 8 at (255, 204, 204); a quarter across
    // from the left: 51 + 51 = 102, 0 + 51 = 51.
    QTest::addRow("row 8, a quarter across") << QPointF(2, 8) << QColor(102, 51, 51);
    // Past the ends the values run on and are clamped.
    QTest::addRow("beyond the right end") << QPointF(20, 5) << QColor(255, 255, 255);
    // At x -20 the step across is -4 widths: red 127.5 - 510 = -382.5 and green -510, both clamped
    // to 0.
    QTest::addRow("beyond the left end") << QPointF(-20, 5) << QColor(0, 0, 0);
}

void tst_ColorTriangleGeometry::colorFromPointOnHandWorkedTriangle()
{
    QFETCH(QPointF, point);
    QFETCH(QColor, color);
    const QPointF corners[3] = { QPointF(0, 0), QPointF(0, 10), QPointF(10, 10) };
    QCOMPARE(Geometry::colorFromPoint(point, corners, QColor(255, 0, 0)), color);
}

void tst_ColorTriangleGeometry::colorAndPointRoundTrip()
{
    const QRect contents(0, 0, 300, 300);
    for (int hue : { 10, 100, 200, 300 }) {
        const Geometry::CornerPlacement p = placementFor(contents, hue);
        // Saturation and value stay away from 0 and 255, so the points lie inside the triangle and
        // not on its edges.
        for (int s : { 40, 128, 220 }) {
            for (int v : { 60, 150, 240 }) {
                const QColor c = hsv(hue, s, v);
                const QColor back
                    = Geometry::colorFromPoint(Geometry::pointFromColor(c, p.corners), p.corners, hueColorFor(hue));
                // The mapping colours the hue corner with the hue read back from
                // its angle, which may be one degree above the colour's own.
                const QColor want = hsv(hueColorFor(hue).hsvHue(), s, v);
                const QString what = c.name() + QLatin1String(" -> ") + back.name();
                // Flooring on the way back can cost a step in a channel, hence a tolerance of 2
                // instead of an exact match.
                QVERIFY2(qAbs(back.red() - want.red()) <= 2 && qAbs(back.green() - want.green()) <= 2
                        && qAbs(back.blue() - want.blue()) <= 2,
                    qPrintable(what));
            }
        }
    }
}

void tst_ColorTriangleGeometry::movePointToTriangle_data()
{
    // 200x150 at hue 0: centre (99, 74), hue corner up at (99, 14.8), black
    // corner lower left, white corner lower right, bottom edge at y 103.6.
    QTest::addColumn<QPointF>("point");
    // Codes 0 to 2 index the corner array directly, so they follow its order: hue, black, white.
    QTest::addColumn<int>("expectation"); // -1 unchanged, 0..2 that corner, 3 foot on an edge

    QTest::addRow("centre") << QPointF(99, 74) << -1;
    QTest::addRow("inside near black") << QPointF(55, 100) << -1;
    QTest::addRow("far above hue corner") << QPointF(99, -500) << 0;
    QTest::addRow("far down-left of black") << QPointF(-400, 400) << 1;
    QTest::addRow("far down-right of white") << QPointF(600, 400) << 2;
    QTest::addRow("below bottom edge middle") << QPointF(99, 120) << 3;
    QTest::addRow("outside left edge middle") << QPointF(55, 40) << 3;
    QTest::addRow("outside right edge middle") << QPointF(145, 45) << 3;
}

void tst_ColorTriangleGeometry::movePointToTriangle()
{
    QFETCH(QPointF, point);
    QFETCH(int, expectation);

    const QRect contents(0, 0, 200, 150);
    const QPointF center(contents.center());
    QCOMPARE(center, QPointF(99, 74));
    const Geometry::CornerPlacement p = placementFor(contents, 0);
    const QPointF *v = p.corners;
    const QPointF got = Geometry::movePointToTriangle(point, center, v[0], v[1], v[2]);

    if (expectation == -1) {
        QCOMPARE(got, point);
    } else if (expectation < 3) {
        QCOMPARE(got, v[expectation]);
    } else {
        // The foot of the perpendicular on the nearest edge.
        double best = 1e300;
        QPointF foot;
        for (int i = 0; i < 3; ++i) {
            const QPointF a = v[i], b = v[(i + 1) % 3];
            const QPointF ab = b - a;
            // The foot lies on the endless line through the edge and is not limited to its ends.
            // That is enough because the rows with code 3 have their foot between two corners; a
            // point beyond a corner needs code 0 to 2.
            const QPointF f = a + ab * (QPointF::dotProduct(point - a, ab) / QPointF::dotProduct(ab, ab));
            if (distance(point, f) < best) {
                best = distance(point, f);
                foot = f;
            }
        }
        QVERIFY2(distance(got, foot) < 1e-6,
            qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(got.x()).arg(got.y()).arg(foot.x()).arg(foot.y())));
    }
}

void tst_ColorTriangleGeometry::movePointWithinFootPixelIsKept()
{
    const QRect contents(0, 0, 200, 150);
    const QPointF center(contents.center());
    const Geometry::CornerPlacement p = placementFor(contents, 0);
    const QPointF *v = p.corners;
    const QPointF a = v[0];
    const QPointF k = v[1];
    auto moved = [&](const QPointF &q) { return Geometry::movePointToTriangle(q, center, v[0], v[1], v[2]); };
    // Outward normal of the edge hue->black (it runs down-left, the inside is
    // to its right on screen).
    const QPointF edge = k - a;
    const double length = std::hypot(edge.x(), edge.y());
    const QPointF normal(-edge.y() / length, edge.x() / length);
    // Guards the sign of the normal: pointing inwards, the samples below would lie inside the
    // triangle and prove nothing about points outside.
    QVERIFY(QPointF::dotProduct(normal, QPointF(-1, 0)) > 0); // points left

    int checked = 0;
    // Stays clear of both ends, so the nearest place is on this edge and not a corner.
    for (double t = 0.2; t < 0.8; t += 0.01) {
        const QPointF foot = a + edge * t;
        const double fx = foot.x() - std::floor(foot.x());
        const double fy = foot.y() - std::floor(foot.y());
        // Keeps only feet near the middle of their pixel. With fractions between 0.3 and 0.7, a
        // shift of 0.1 cannot cross into the next pixel.
        if (fx < 0.3 || fx > 0.7 || fy < 0.3 || fy > 0.7)
            continue;
        // A hair outside, same pixel as its foot: kept as it is.
        const QPointF near = foot + normal * 0.1;
        QCOMPARE(moved(near), near);
        // Two pixels outside: moved onto the edge.
        const QPointF far = foot + normal * 2.5;
        QVERIFY(distanceToSegment(moved(far), a, k) < 1e-6);
        ++checked;
    }
    // The filter above may skip samples; without this count the test could pass having checked
    // none.
    QVERIFY(checked > 3);
}

void tst_ColorTriangleGeometry::randomInputStaysDefined()
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    QRandomGenerator random(20261222);

    for (int round = 0; round < 150; ++round) {
        const QSize size(random.bounded(1, 320), random.bounded(1, 320));
        // About one round in three gets margins, up to 39. On small sizes they can exceed the
        // widget, which brings empty contents rectangles into the test.
        const int m = random.bounded(3) == 0 ? random.bounded(0, 40) : 0;
        const QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(QMargins(m, m / 2, m / 3, m));
        const QPointF center(contents.center());
        const int hue = random.bounded(360);
        const Geometry::CornerPlacement p = placementFor(contents, hue);
        for (const QPointF &corner : p.corners)
            QVERIFY(finite(corner));
        QVERIFY(finite(p.hueMarker));

        for (int i = 0; i < 20; ++i) {
            // One point in four is thrown far away; the others reach at most two pixels beyond the
            // widget.
            const bool far = random.bounded(4) == 0;
            const QPointF point = far
                ? QPointF(random.bounded(-20000, 20000), random.bounded(-20000, 20000))
                : QPointF(-2.0 + random.bounded(size.width() + 4.0), -2.0 + random.bounded(size.height() + 4.0));
            const double angle = Geometry::angleAt(point, center);
            QVERIFY(std::isfinite(angle) && angle >= 0 && angle <= TwoPi);
            const QPointF onTriangle
                = Geometry::movePointToTriangle(point, center, p.corners[0], p.corners[1], p.corners[2]);
            QVERIFY(finite(onTriangle));
            // A point outside may stay where it is when it shares a pixel with its foot. Two
            // points in one pixel are at most about 1.414 apart, so 1.5 covers that case and
            // little more.
            QVERIFY2(distanceToTriangle(onTriangle, p.corners[0], p.corners[1], p.corners[2]) < 1.5,
                qPrintable(QStringLiteral("size %1x%2 point %3,%4 -> %5,%6")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(point.x())
                               .arg(point.y())
                               .arg(onTriangle.x())
                               .arg(onTriangle.y())));
            QVERIFY(Geometry::colorFromPoint(onTriangle, p.corners, hueColorFor(hue)).isValid());
            // The point as it was, not moved to the triangle first: the lookup has to cope with
            // positions outside too.
            QVERIFY(Geometry::colorFromPoint(point, p.corners, hueColorFor(hue)).isValid());
            QVERIFY(finite(Geometry::pointFromColor(randomColor(random), p.corners)));
        }
    }
}

QT_RAVLIN_TEST_MAIN(tst_ColorTriangleGeometry)
#include "tst_colortrianglegeometry.moc"
