#include "testmain.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(QMargins)

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoPiThirds = 2.0943951023931953;

QColor hsv(int h, int s, int v)
{
    QColor c;
    c.setHsv(h, s, v, 255);
    return c;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Distance of p from the segment a-b.
double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    t = qBound(0.0, t, 1.0);
    return distance(p, a + ab * t);
}

// Signed area test: true when p is inside or on the triangle a, b, c.
bool insideTriangle(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    auto side = [](const QPointF &u, const QPointF &v, const QPointF &q) {
        return (v.x() - u.x()) * (q.y() - u.y()) - (v.y() - u.y()) * (q.x() - u.x());
    };
    const double d1 = side(a, b, p);
    const double d2 = side(b, c, p);
    const double d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

double distanceToTriangle(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    if (insideTriangle(p, a, b, c))
        return 0.0;
    return std::min({ distanceToSegment(p, a, b), distanceToSegment(p, b, c), distanceToSegment(p, c, a) });
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Hue distance in degrees, across the 0/360 seam.
int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

class KeyRecorder : public QWidget
{
    Q_OBJECT

public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

// The fill as a plain walk: edge tables by row, then each row from its left
// end with the colour steps added pixel by pixel, truncated.
QImage referenceFill(QImage image, QPointF a, QPointF b, QPointF c, const QColor &hue)
{
    struct V
    {
        double x, y, ch[3];
    };
    V v[3] = { { a.x(), a.y(), { double(hue.red()), double(hue.green()), double(hue.blue()) } },
        { b.x(), b.y(), { 0, 0, 0 } }, { c.x(), c.y(), { 255, 255, 255 } } };
    if (v[0].y > v[1].y)
        std::swap(v[0], v[1]);
    if (v[0].y > v[2].y)
        std::swap(v[0], v[2]);
    if (v[1].y > v[2].y)
        std::swap(v[1], v[2]);
    const V &t = v[0], &m = v[1], &bottom = v[2];
    const bool middleLeft = m.x < t.x;
    const int rows = int(std::floor(bottom.y + 1.0));
    std::vector<double> lx(rows), rx(rows);
    std::vector<std::array<double, 3>> lc(rows), rc(rows);
    auto walk = [](const V &u, const V &l, std::vector<double> &xs, std::vector<std::array<double, 3>> &cs) {
        const double dy = l.y - u.y;
        double x = u.x;
        std::array<double, 3> col { u.ch[0], u.ch[1], u.ch[2] };
        for (int y = int(std::floor(u.y)); y < int(std::floor(l.y)); ++y) {
            xs[y] = x;
            cs[y] = col;
            x += dy == 0 ? 0 : (l.x - u.x) / dy;
            for (int k = 0; k < 3; ++k)
                col[k] += dy == 0 ? 0 : (l.ch[k] - u.ch[k]) / dy;
        }
    };
    walk(t, bottom, middleLeft ? rx : lx, middleLeft ? rc : lc);
    walk(t, m, middleLeft ? lx : rx, middleLeft ? lc : rc);
    walk(m, bottom, middleLeft ? lx : rx, middleLeft ? lc : rc);
    for (int y = int(std::floor(t.y)); y < int(std::floor(bottom.y)); ++y) {
        const double width = rx[y] - lx[y];
        if (width == 0)
            continue;
        std::array<double, 3> col = lc[y];
        std::array<double, 3> step;
        for (int k = 0; k < 3; ++k)
            step[k] = (rc[y][k] - lc[y][k]) / width;
        for (int x = int(std::floor(lx[y])); x < int(std::floor(rx[y])); ++x) {
            image.setPixel(x, y, qRgb(int(col[0]), int(col[1]), int(col[2])));
            for (int k = 0; k < 3; ++k)
                col[k] += step[k];
        }
    }
    return image;
}

} // namespace

class QtColorTriangleTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QtColorTriangle> shown(const QSize &size, const QMargins &margins = QMargins());
    static QImage render(QtColorTriangle *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QPointF center(const QtColorTriangle *w) { return QPointF(w->contentsRect().center()); }
    static QtColorTriangle::Vertex vertex(const QPointF &p) { return { { 0.0, 0.0, 0.0 }, p }; }
    static QPointF moved(const QtColorTriangle *w, const QPointF &p)
    {
        return w->movePointToTriangle(
            p.x(), p.y(), vertex(w->vertexPoints[0]), vertex(w->vertexPoints[1]), vertex(w->vertexPoints[2]));
    }
    static void press(QtColorTriangle *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(w, button, Qt::NoModifier, pos);
    }
    static void release(QtColorTriangle *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(w, button, Qt::NoModifier, pos);
    }

private Q_SLOTS:
    // construction and interface
    void startsWithDefinedState();
    void metaObjectHasSignalAndSlot();
    void sizeHintsAndPolicies();

    // geometry
    void ringMeasurement_data();
    void ringMeasurement();
    void angleAtMeasuresCounterClockwise_data();
    void angleAtMeasuresCounterClockwise();
    void hueSetsCornerAngles_data();
    void hueSetsCornerAngles();
    void pointFromColorHitsCorners();
    void pointFromColorHandlesVerticalSaturationLine();
    void pointFromColorStaysFiniteOnCollapsedTriangle();
    void colorFromPointAtCorners_data();
    void colorFromPointAtCorners();
    void colorAndPointRoundTrip();
    void movePointToTriangle_data();
    void movePointToTriangle();
    void movePointWithinFootPixelIsKept();
    void marginsKeepFigureAligned();

    // rendering
    void ringShowsHueAtItsAngle_data();
    void ringShowsHueAtItsAngle();
    void ringEdgesAreShaded();
    void selectorPenFollowsBrightness_data();
    void selectorPenFollowsBrightness();
    void hueMarkerPenFollowsBrightness_data();
    void hueMarkerPenFollowsBrightness();
    void triangleFillFollowsColorMapping();
    void fillSkipsFlatRowAndBottomRow();
    void fillRefusesUnsuitableInput();
    void fillBeyondPreallocatedRows();
    void fillMatchesPlainRowWalk();
    void backgroundIsRebuiltOnlyAfterResize();
    void paletteChangeShowsAfterResize();
    void tinySizesPaint_data();
    void tinySizesPaint();

    // interaction
    void pressAtInnerEdgeSplitsRingAndTriangle_data();
    void pressAtInnerEdgeSplitsRingAndTriangle();
    void otherButtonsAreIgnored();
    void pressJustLeftOfUpGivesHue360();
    void pressOnRingAtSameHueEmitsNothing();
    void pressOnRingWithGreyAlwaysCounts();
    void pressOutsideTriangleSnapsToBorder();
    void dragFromRingIntoTriangleKeepsTurningHue();
    void dragFromTriangleOntoRingKeepsPicking();
    void keysStepHueValueSaturation_data();
    void keysStepHueValueSaturation();
    void otherKeysAreSwallowed();
    void setColorEmitsOnlyOnChange();
    void setColorWithGreyKeepsHue();
    void setColorRefusesInvalidColor();

    // properties
    void randomizedOperationsStayDefined();
};

std::unique_ptr<QtColorTriangle> QtColorTriangleTest::shown(const QSize &size, const QMargins &margins)
{
    auto w = std::make_unique<QtColorTriangle>();
    w->setContentsMargins(margins);
    w->resize(size);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

// ---------------------------------------------------------------------------
// Construction and interface

void QtColorTriangleTest::startsWithDefinedState()
{
    QtColorTriangle w;
    QCOMPARE(w.backgroundCache.size(), QSize(100, 100));
    QCOMPARE(w.backgroundCache.format(), QImage::Format_RGB32);
    QVERIFY(w.backgroundDirty);
    QCOMPARE(int(w.dragMode), 0);
    QCOMPARE(w.color(), hsv(76, 184, 206));
    QCOMPARE(w.color().spec(), QColor::Hsv);
    QCOMPARE(w.currentHue, 76);

    // No resize has happened: the measured fields are zero and every corner,
    // the marker and the selector sit at the centre, all finite.
    QCOMPARE(w.ringRadius, 0);
    QCOMPARE(w.markerPenWidth, 0);
    QCOMPARE(w.markerDiameter, 0);
    const QPointF c = center(&w);
    for (const QPointF &p : w.vertexPoints)
        QCOMPARE(p, c);
    QCOMPARE(w.hueMarkerCenter, c);
    QVERIFY(finite(w.selectorCenter));
    QCOMPARE(w.selectorCenter, c);

    // The constructor's colour again changes nothing.
    QSignalSpy spy(&w, &QtColorTriangle::colorChanged);
    w.setColor(hsv(76, 184, 206));
    QCOMPARE(spy.count(), 0);
}

void QtColorTriangleTest::metaObjectHasSignalAndSlot()
{
    const QMetaObject &mo = QtColorTriangle::staticMetaObject;
    QCOMPARE(mo.className(), "QtColorTriangle");
    QCOMPARE(mo.superClass(), &QWidget::staticMetaObject);
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 2);
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    QCOMPARE(mo.enumeratorCount(), mo.enumeratorOffset());
    QCOMPARE(mo.classInfoCount(), mo.classInfoOffset());

    const QMetaMethod signal = mo.method(mo.methodOffset());
    QCOMPARE(signal.methodType(), QMetaMethod::Signal);
    QCOMPARE(signal.access(), QMetaMethod::Public);
    QCOMPARE(signal.methodSignature(), QByteArray("colorChanged(QColor)"));
    const QMetaMethod slot = mo.method(mo.methodOffset() + 1);
    QCOMPARE(slot.methodType(), QMetaMethod::Slot);
    QCOMPARE(slot.access(), QMetaMethod::Public);
    QCOMPARE(slot.methodSignature(), QByteArray("setColor(QColor)"));

    QtColorTriangle w;
    QVERIFY(w.qt_metacast("QtColorTriangle"));
    QVERIFY(w.qt_metacast("QWidget"));
    QVERIFY(!w.qt_metacast("QtColorTriangleX"));

    // Connections by signature and calls by name reach the slot.
    QtColorTriangle receiver;
    QVERIFY(QObject::connect(&w, SIGNAL(colorChanged(QColor)), &receiver, SLOT(setColor(QColor))));
    QVERIFY(QMetaObject::invokeMethod(&w, "setColor", Q_ARG(QColor, QColor(10, 20, 30))));
    QCOMPARE(w.color(), QColor(10, 20, 30));
    QCOMPARE(receiver.color(), QColor(10, 20, 30));
}

void QtColorTriangleTest::sizeHintsAndPolicies()
{
    QtColorTriangle w;
    QCOMPARE(w.sizeHint(), QSize(100, 100));
    QCOMPARE(w.heightForWidth(37), 37);
    QCOMPARE(w.heightForWidth(0), 0);
    QVERIFY(!w.hasHeightForWidth());
    QCOMPARE(w.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(w.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(w.focusPolicy(), Qt::StrongFocus);
}

// ---------------------------------------------------------------------------
// Geometry

void QtColorTriangleTest::ringMeasurement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("diameter");

    QTest::addRow("200x150") << QSize(200, 150) << QMargins() << 74 << 1 << 5;
    QTest::addRow("150x200") << QSize(150, 200) << QMargins() << 74 << 1 << 5;
    QTest::addRow("101x101") << QSize(101, 101) << QMargins() << 50 << 1 << 4;
    QTest::addRow("100x100 pen below one") << QSize(100, 100) << QMargins() << 49 << 0 << 3;
    QTest::addRow("27x27 diameter 1") << QSize(27, 27) << QMargins() << 13 << 0 << 1;
    QTest::addRow("26x26 diameter 0") << QSize(26, 26) << QMargins() << 12 << 0 << 0;
    QTest::addRow("2x2") << QSize(2, 2) << QMargins() << 0 << 0 << 0;
    QTest::addRow("1x1") << QSize(1, 1) << QMargins() << 0 << 0 << 0;
    QTest::addRow("margins") << QSize(240, 190) << QMargins(30, 10, 10, 30) << 74 << 1 << 5;
    QTest::addRow("margins wider than widget") << QSize(20, 20) << QMargins(30, 30, 30, 30) << 0 << 0 << 0;
}

void QtColorTriangleTest::ringMeasurement()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);
    QFETCH(int, radius);
    QFETCH(int, penWidth);
    QFETCH(int, diameter);

    auto w = shown(size, margins);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->ringRadius, radius);
    QCOMPARE(w->markerPenWidth, penWidth);
    QCOMPARE(w->markerDiameter, diameter);

    const QPointF c = center(w.get());
    const double r = radius;
    for (int i = 0; i < 3; ++i)
        QVERIFY(qAbs(distance(w->vertexPoints[i], c) - (r - r / 5)) < 1e-9);
    QVERIFY(qAbs(distance(w->hueMarkerCenter, c) - (r - r / 10)) < 1e-9);
    if (size == QSize(200, 150) && margins.isNull()) {
        QVERIFY(qAbs(distance(w->vertexPoints[0], c) - 59.2) < 1e-9);
        QVERIFY(qAbs(distance(w->hueMarkerCenter, c) - 66.6) < 1e-9);
    }
}

void QtColorTriangleTest::angleAtMeasuresCounterClockwise_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");

    QTest::addRow("centre") << QPointF(0, 0) << 0.0;
    QTest::addRow("right") << QPointF(10, 0) << TwoPi;
    QTest::addRow("up") << QPointF(0, -10) << HalfPi;
    QTest::addRow("left") << QPointF(-10, 0) << Pi;
    QTest::addRow("down") << QPointF(0, 10) << 3 * HalfPi;
    QTest::addRow("up-right") << QPointF(5, -5) << Pi / 4;
    QTest::addRow("down-right") << QPointF(5, 5) << TwoPi - Pi / 4;
    QTest::addRow("just above right") << QPointF(100, -1) << std::atan2(1.0, 100.0);
}

void QtColorTriangleTest::angleAtMeasuresCounterClockwise()
{
    QFETCH(QPointF, offset);
    QFETCH(double, angle);

    QtColorTriangle w;
    const QRect rect(10, 20, 61, 41); // centre (40, 40)
    const QPointF c(rect.center());
    const double measured = w.angleAt(c + offset, rect);
    QVERIFY2(qAbs(measured - angle) < 1e-12, qPrintable(QString::number(measured, 'g', 17)));
    if (offset == QPointF(10, 0))
        QCOMPARE(measured, TwoPi); // exactly, never reduced to 0
    QVERIFY(qAbs(w.radiusAt(c + offset, rect) - std::hypot(offset.x(), offset.y())) < 1e-12);
}

void QtColorTriangleTest::hueSetsCornerAngles_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<double>("angle");

    QTest::addRow("hue 0 up") << 0 << HalfPi;
    QTest::addRow("hue 90 right, exactly 2pi") << 90 << TwoPi;
    QTest::addRow("hue 180 down") << 180 << 3 * HalfPi;
    QTest::addRow("hue 270 left") << 270 << Pi;
    QTest::addRow("hue 359 just left of up") << 359 << HalfPi + TwoPi / 360;
}

void QtColorTriangleTest::hueSetsCornerAngles()
{
    QFETCH(int, hue);
    QFETCH(double, angle);

    auto w = shown(QSize(200, 150));
    w->setColor(hsv(hue, 200, 200));
    if (hue == 0 || hue == 90)
        QCOMPARE(w->vertexAngles[0], angle);
    else
        QVERIFY(qAbs(w->vertexAngles[0] - angle) < 1e-12);

    // Black and white follow counter-clockwise, each kept within [0, 2pi].
    for (int i = 0; i < 3; ++i) {
        QVERIFY(w->vertexAngles[i] >= 0 && w->vertexAngles[i] <= TwoPi);
        double step = w->vertexAngles[(i + 1) % 3] - w->vertexAngles[i];
        if (step < 0)
            step += TwoPi;
        QVERIFY(qAbs(step - TwoPiThirds) < 1e-12);
    }

    // The hue corner points where the angle says, and hue is read back.
    const QPointF c = center(w.get());
    const QPointF expected(c.x() + std::cos(angle) * 59.2, c.y() - std::sin(angle) * 59.2);
    QVERIFY(distance(w->vertexPoints[0], expected) < 1e-9);
    // Reading the hue back floors a product of rounded doubles, so it may come
    // out one degree higher.
    QVERIFY(hueDistance(w->hueFromHueCorner(), hue) <= 1);
}

void QtColorTriangleTest::pointFromColorHitsCorners()
{
    auto w = shown(QSize(200, 150));
    w->setColor(hsv(40, 100, 100));
    QCOMPARE(w->pointFromColor(QColor(Qt::black)), w->vertexPoints[1]);
    QCOMPARE(w->pointFromColor(QColor(Qt::white)), w->vertexPoints[2]);
    // The pure hue lies on the hue corner, an HSV black on the black corner.
    QVERIFY(distance(w->pointFromColor(hsv(40, 255, 255)), w->vertexPoints[0]) < 1e-9);
    QVERIFY(distance(w->pointFromColor(hsv(40, 0, 0)), w->vertexPoints[1]) < 1e-9);
    QVERIFY(distance(w->pointFromColor(hsv(40, 0, 255)), w->vertexPoints[2]) < 1e-9);

    w->setColor(QColor(Qt::black));
    QCOMPARE(w->selectorCenter, w->vertexPoints[1]);
    w->setColor(QColor(Qt::white));
    QCOMPARE(w->selectorCenter, w->vertexPoints[2]);
}

void QtColorTriangleTest::pointFromColorHandlesVerticalSaturationLine()
{
    QtColorTriangle w;
    // Hue corner A, black K, white W chosen so that for saturation 200 the
    // point P3 = A + 55 (W - A) / 255 lies exactly above K.
    w.vertexPoints[0] = QPointF(0, 0);
    w.vertexPoints[1] = QPointF(55, 90);
    w.vertexPoints[2] = QPointF(255, 0);
    const int s = 200;
    const int v = 150;
    const QPointF a = w.vertexPoints[0], k = w.vertexPoints[1], wh = w.vertexPoints[2];
    const QPointF p3 = a + (wh - a) * ((255 - s) / 255.0);
    QCOMPARE(p3.x(), k.x());

    const QPointF got = w.pointFromColor(hsv(10, s, v));
    QVERIFY(finite(got));
    // Expected: the point of the value line P1-P2 at x = K.x.
    const QPointF p1 = a + (k - a) * ((255 - v) / 255.0);
    const QPointF p2 = k + (wh - k) * (v / 255.0);
    const double t = (k.x() - p1.x()) / (p2.x() - p1.x());
    const QPointF expected = p1 + (p2 - p1) * t;
    QVERIFY2(distance(got, expected) < 1e-9,
        qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(got.x()).arg(got.y()).arg(expected.x()).arg(expected.y())));

    // Value 0 puts both lines through the black corner.
    QVERIFY(distance(w.pointFromColor(hsv(10, s, 0)), k) < 1e-9);
}

void QtColorTriangleTest::pointFromColorStaysFiniteOnCollapsedTriangle()
{
    auto w = shown(QSize(1, 1));
    QCOMPARE(w->ringRadius, 0);
    const QColor colors[] = { hsv(0, 0, 0), hsv(100, 255, 255), hsv(200, 10, 250), QColor(1, 2, 3), QColor(Qt::gray) };
    for (const QColor &c : colors) {
        const QPointF p = w->pointFromColor(c);
        QVERIFY(finite(p));
        QCOMPARE(p, center(w.get()));
        QVERIFY(w->colorFromPoint(p).isValid());
        QVERIFY(w->colorFromPoint(QPointF(-500, 900)).isValid());
    }
}

void QtColorTriangleTest::colorFromPointAtCorners_data()
{
    QTest::addColumn<int>("hue");
    for (int hue : { 0, 45, 90, 137, 180, 250, 300, 359 })
        QTest::addRow("hue %d", hue) << hue;
}

void QtColorTriangleTest::colorFromPointAtCorners()
{
    QFETCH(int, hue);
    auto w = shown(QSize(200, 150));
    w->setColor(hsv(hue, 128, 128));

    QCOMPARE(w->colorFromPoint(w->vertexPoints[1]), QColor(0, 0, 0));

    auto withinOneBelow = [](int got, int want) { return got == want || got == want - 1; };
    const QColor white = w->colorFromPoint(w->vertexPoints[2]);
    QVERIFY(
        withinOneBelow(white.red(), 255) && withinOneBelow(white.green(), 255) && withinOneBelow(white.blue(), 255));

    // The corner's colour takes its hue back from the corner's angle.
    QVERIFY(hueDistance(w->hueFromHueCorner(), hue) <= 1);
    const QColor pure = hsv(w->hueFromHueCorner(), 255, 255);
    const QColor atHue = w->colorFromPoint(w->vertexPoints[0]);
    QVERIFY2(withinOneBelow(atHue.red(), pure.red()) && withinOneBelow(atHue.green(), pure.green())
            && withinOneBelow(atHue.blue(), pure.blue()),
        qPrintable(atHue.name() + QLatin1String(" vs ") + pure.name()));
    QCOMPARE(atHue.spec(), QColor::Rgb);
    QCOMPARE(atHue.alpha(), 255);
}

void QtColorTriangleTest::colorAndPointRoundTrip()
{
    auto w = shown(QSize(300, 300));
    for (int hue : { 10, 100, 200, 300 }) {
        for (int s : { 40, 128, 220 }) {
            for (int v : { 60, 150, 240 }) {
                const QColor c = hsv(hue, s, v);
                w->setColor(c);
                const QColor back = w->colorFromPoint(w->pointFromColor(c));
                // The mapping colours the hue corner with the hue read back from
                // its angle, which may be one degree above the colour's own.
                const QColor want = hsv(w->hueFromHueCorner(), s, v);
                const QString what = c.name() + QLatin1String(" -> ") + back.name();
                QVERIFY2(qAbs(back.red() - want.red()) <= 2 && qAbs(back.green() - want.green()) <= 2
                        && qAbs(back.blue() - want.blue()) <= 2,
                    qPrintable(what));
            }
        }
    }
}

void QtColorTriangleTest::movePointToTriangle_data()
{
    // 200x150 at hue 0: centre (99, 74), hue corner up at (99, 14.8), black
    // corner lower left, white corner lower right, bottom edge at y 103.6.
    QTest::addColumn<QPointF>("point");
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

void QtColorTriangleTest::movePointToTriangle()
{
    QFETCH(QPointF, point);
    QFETCH(int, expectation);

    auto w = shown(QSize(200, 150));
    w->setColor(hsv(0, 200, 200));
    QCOMPARE(center(w.get()), QPointF(99, 74));
    const QPointF *v = w->vertexPoints;
    const QPointF got = moved(w.get(), point);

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

void QtColorTriangleTest::movePointWithinFootPixelIsKept()
{
    auto w = shown(QSize(200, 150));
    w->setColor(hsv(0, 200, 200));
    const QPointF a = w->vertexPoints[0];
    const QPointF k = w->vertexPoints[1];
    // Outward normal of the edge hue->black (it runs down-left, the inside is
    // to its right on screen).
    const QPointF edge = k - a;
    const double length = std::hypot(edge.x(), edge.y());
    const QPointF normal(-edge.y() / length, edge.x() / length);
    QVERIFY(QPointF::dotProduct(normal, QPointF(-1, 0)) > 0); // points left

    int checked = 0;
    for (double t = 0.2; t < 0.8; t += 0.01) {
        const QPointF foot = a + edge * t;
        const double fx = foot.x() - std::floor(foot.x());
        const double fy = foot.y() - std::floor(foot.y());
        if (fx < 0.3 || fx > 0.7 || fy < 0.3 || fy > 0.7)
            continue;
        // A hair outside, same pixel as its foot: kept as it is.
        const QPointF near = foot + normal * 0.1;
        QCOMPARE(moved(w.get(), near), near);
        // Two pixels outside: moved onto the edge.
        const QPointF far = foot + normal * 2.5;
        QVERIFY(distanceToSegment(moved(w.get(), far), a, k) < 1e-6);
        ++checked;
    }
    QVERIFY(checked > 3);
}

void QtColorTriangleTest::marginsKeepFigureAligned()
{
    // The same contents size with and without margins draws the same figure,
    // and the same pick relative to the contents gives the same colour.
    auto plain = shown(QSize(200, 180));
    auto framed = shown(QSize(240, 215), QMargins(25, 10, 15, 25));
    QCOMPARE(framed->contentsRect().size(), QSize(200, 180));
    for (QtColorTriangle *w : { plain.get(), framed.get() })
        w->setColor(hsv(120, 180, 160));

    const QImage a = render(plain.get());
    const QImage b = render(framed.get()).copy(framed->contentsRect());
    QCOMPARE(a, b);

    const QPoint offset = framed->contentsRect().topLeft();
    press(plain.get(), QPoint(90, 100));
    release(plain.get(), QPoint(90, 100));
    press(framed.get(), QPoint(90, 100) + offset);
    release(framed.get(), QPoint(90, 100) + offset);
    QCOMPARE(framed->color(), plain->color());
    QCOMPARE(render(framed.get()).copy(framed->contentsRect()), render(plain.get()));

    // Changing the margins of a shown widget moves everything together.
    plain->setContentsMargins(25, 10, 15, 25);
    plain->resize(240, 215);
    QTRY_COMPARE(plain->contentsRect(), framed->contentsRect());
    framed->polish(); // the resize put plain's selector back on its colour
    QCOMPARE(render(plain.get()), render(framed.get()));
}

// ---------------------------------------------------------------------------
// Rendering

void QtColorTriangleTest::ringShowsHueAtItsAngle_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("hue");
    // 200x200: centre (99, 99), ring from 80 to 99; sample at 90.
    QTest::addRow("up") << QPoint(99, 9) << 0;
    QTest::addRow("right") << QPoint(189, 99) << 90;
    QTest::addRow("down") << QPoint(99, 189) << 180;
    QTest::addRow("left") << QPoint(9, 99) << 270;
    QTest::addRow("up-left") << QPoint(99 - 64, 99 - 64) << 315;
    QTest::addRow("down-right") << QPoint(99 + 64, 99 + 64) << 135;
}

void QtColorTriangleTest::ringShowsHueAtItsAngle()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, hue);

    auto w = shown(QSize(200, 200));
    w->setColor(hsv(45, 200, 200)); // hue marker out of the way, up-right
    const QColor got = render(w.get()).pixelColor(pixel);
    QVERIFY2(hueDistance(got.hsvHue(), hue) <= 4, qPrintable(got.name()));
    QVERIFY(got.hsvSaturation() > 200);
    QVERIFY(got.value() > 200);
}

void QtColorTriangleTest::ringEdgesAreShaded()
{
    auto w = shown(QSize(800, 800));
    const QImage image = render(w.get());
    // Centre of the ring circles: (399.5, 399.5); inner edge radius 320.5,
    // outer 399.5; the pen is 2 pixels wide.
    auto sample = [&image](double degrees, double radius) {
        const double a = degrees * Pi / 180;
        return image.pixelColor(
            int(std::floor(399.5 + radius * std::cos(a))), int(std::floor(399.5 - radius * std::sin(a))));
    };
    // 22.5 degrees below 3 o'clock the inner edge is pale, the outer deep;
    // the opposite way round at the opposite direction.
    const QColor innerLit = sample(-22.5, 320.5), outerLit = sample(-22.5, 399);
    const QColor body = sample(-22.5, 360);
    QVERIFY2(innerLit.hsvSaturation() < 170, qPrintable(innerLit.name()));
    QVERIFY2(outerLit.value() < 215, qPrintable(outerLit.name()));
    QVERIFY(body.hsvSaturation() > 240 && body.value() > 240);
    QVERIFY(hueDistance(innerLit.hsvHue(), 112) <= 6);
    const QColor innerDark = sample(157.5, 320.5), outerPale = sample(157.5, 399);
    QVERIFY2(innerDark.value() < 215, qPrintable(innerDark.name()));
    QVERIFY2(outerPale.hsvSaturation() < 170, qPrintable(outerPale.name()));
}

void QtColorTriangleTest::selectorPenFollowsBrightness_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("pen");
    // 30 r + 59 g + 11 b
    QTest::addRow("12800 white") << QColor(100, 129, 199) << QColor(Qt::white);
    QTest::addRow("12801 black") << QColor(100, 121, 242) << QColor(Qt::black);
    QTest::addRow("yellow black") << QColor(255, 255, 0) << QColor(Qt::black);
    QTest::addRow("blue white") << QColor(0, 0, 255) << QColor(Qt::white);
}

void QtColorTriangleTest::selectorPenFollowsBrightness()
{
    QFETCH(QColor, color);
    QFETCH(QColor, pen);

    auto w = shown(QSize(600, 600)); // pen 5, diameter 23
    QCOMPARE(w->markerPenWidth, 5);
    QCOMPARE(w->markerDiameter, 23);
    w->setColor(color);
    const QPointF s = w->selectorCenter;
    // The circle's centre is s + 0.25 with radius 11.75; this pixel lies fully
    // under the 5 pixel pen.
    const QPoint onPen(int(std::floor(s.x() + 12)), int(std::floor(s.y() + 0.25)));
    QCOMPARE(render(w.get()).pixelColor(onPen), pen);
}

void QtColorTriangleTest::hueMarkerPenFollowsBrightness_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<QColor>("pen");
    QTest::addRow("yellow 22695 black") << 60 << QColor(Qt::black);
    QTest::addRow("blue 2805 white") << 240 << QColor(Qt::white);
    QTest::addRow("red 7650 white") << 0 << QColor(Qt::white);
    QTest::addRow("green 15045 black") << 120 << QColor(Qt::black);
}

void QtColorTriangleTest::hueMarkerPenFollowsBrightness()
{
    QFETCH(int, hue);
    QFETCH(QColor, pen);

    auto w = shown(QSize(600, 600));
    w->setColor(hsv(hue, 90, 90)); // the selector's own colour does not matter here
    const int x = int(w->hueMarkerCenter.x() - 11.5);
    const int y = int(w->hueMarkerCenter.y() - 11.5);
    // Leftmost point of the circle (x, y + 11.5), pen from x - 2.5 to x + 2.5.
    QCOMPARE(render(w.get()).pixelColor(x - 1, y + 11), pen);
}

void QtColorTriangleTest::triangleFillFollowsColorMapping()
{
    auto w = shown(QSize(400, 400));
    w->setColor(hsv(200, 255, 255)); // selector on the hue corner
    const QImage image = render(w.get());
    const QPointF *v = w->vertexPoints;
    int checked = 0;
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 400; x += 7) {
            const QPointF p(x + 0.5, y + 0.5);
            // Stay clear of the outline and the selector circle.
            if (!insideTriangle(p, v[0], v[1], v[2]) || distanceToSegment(p, v[0], v[1]) < 3
                || distanceToSegment(p, v[1], v[2]) < 3 || distanceToSegment(p, v[2], v[0]) < 3
                || distance(p, v[0]) < 20)
                continue;
            const QColor want = w->colorFromPoint(QPointF(x, y));
            const QColor got = image.pixelColor(x, y);
            QVERIFY2(qAbs(want.red() - got.red()) <= 6 && qAbs(want.green() - got.green()) <= 6
                    && qAbs(want.blue() - got.blue()) <= 6,
                qPrintable(QStringLiteral("(%1,%2) %3 vs %4").arg(x).arg(y).arg(got.name(), want.name())));
            ++checked;
        }
    }
    QVERIFY(checked > 200);
}

void QtColorTriangleTest::fillSkipsFlatRowAndBottomRow()
{
    QtColorTriangle w;
    QImage image(40, 40, QImage::Format_RGB32);
    const QRgb background = qRgb(10, 200, 30);
    image.fill(background);

    // The top corner sits on row 2 exactly: both edges start at x 20 there, so
    // the row has zero width. The bottom corner's row 30 is never filled.
    w.drawTrigon(&image, QPointF(20, 2), QPointF(4, 25.5), QPointF(34, 30.25), QColor(255, 0, 0));
    auto rowTouched = [&image, background](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return true;
        return false;
    };
    QVERIFY(!rowTouched(0));
    QVERIFY(!rowTouched(1));
    QVERIFY(!rowTouched(2));
    QVERIFY(rowTouched(3));
    QVERIFY(rowTouched(29));
    QVERIFY(!rowTouched(30));
    QVERIFY(!rowTouched(31));

    // Near the corners the fill carries the corner colours.
    const QColor nearHue = image.pixelColor(19, 4);
    QVERIFY(nearHue.red() > 200 && nearHue.green() < 60 && nearHue.blue() < 60);
    const QColor nearBlack = image.pixelColor(6, 25);
    QVERIFY(nearBlack.value() < 60);
    const QColor nearWhite = image.pixelColor(32, 29);
    QVERIFY(nearWhite.red() > 200 && nearWhite.green() > 200 && nearWhite.blue() > 200);
    // Pixels are written opaque.
    QCOMPARE(qAlpha(image.pixel(20, 15)), 255);
}

void QtColorTriangleTest::fillRefusesUnsuitableInput()
{
    QtColorTriangle w;
    const QPointF a(5, 1), b(1, 9), c(9, 9);
    w.drawTrigon(nullptr, a, b, c, Qt::red);
    QImage null;
    w.drawTrigon(&null, a, b, c, Qt::red);
    QVERIFY(null.isNull());

    // Formats of another pixel layout, narrower or just as wide, are left alone.
    for (QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGBA8888, QImage::Format_Indexed8 }) {
        QImage other(10, 10, format);
        other.fill(0);
        const QImage before = other;
        w.drawTrigon(&other, a, b, c, Qt::red);
        QCOMPARE(other, before);
    }
    // The premultiplied format takes the same opaque words.
    QImage premultiplied(10, 10, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(Qt::transparent);
    w.drawTrigon(&premultiplied, a, b, c, Qt::red);
    QCOMPARE(qAlpha(premultiplied.pixel(5, 5)), 255);
    QCOMPARE(qAlpha(premultiplied.pixel(0, 0)), 0);

    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QImage untouched = image;
    const double nan = std::nan("");
    w.drawTrigon(&image, QPointF(nan, 1), b, c, Qt::red);
    w.drawTrigon(&image, a, QPointF(1, HUGE_VAL), c, Qt::red);
    QCOMPARE(image, untouched);

    // Corners far outside the image: only the covered pixels are written, and
    // the huge row range costs no time.
    w.drawTrigon(&image, QPointF(5, -1e9), QPointF(-1e9, 1e9), QPointF(1e9, 1e9), Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QVERIFY(image.pixel(x, y) != qRgb(0, 0, 255));
}

void QtColorTriangleTest::fillMatchesPlainRowWalk()
{
    // Random triangles inside the image, pixel for pixel.
    QtColorTriangle w;
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        auto point = [&random]() { return QPointF(random.bounded(119.0), random.bounded(89.0)); };
        const QPointF a = point(), b = point(), c = point();
        const QColor hue = hsv(random.bounded(360), 255, 255);
        const QImage expected = referenceFill(image, a, b, c, hue);
        w.drawTrigon(&image, a, b, c, hue);
        QCOMPARE(image, expected);
    }
    // And the triangle of a real widget.
    auto shownWidget = shown(QSize(300, 260));
    shownWidget->setColor(hsv(33, 100, 100));
    QImage image(300, 260, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const QImage expected = referenceFill(image, shownWidget->vertexPoints[0], shownWidget->vertexPoints[1],
        shownWidget->vertexPoints[2], hsv(33, 255, 255));
    shownWidget->drawTrigon(&image, shownWidget->vertexPoints[0], shownWidget->vertexPoints[1],
        shownWidget->vertexPoints[2], hsv(33, 255, 255));
    QCOMPARE(image, expected);
}

void QtColorTriangleTest::fillBeyondPreallocatedRows()
{
    QtColorTriangle w;
    QImage image(60, 2600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    w.drawTrigon(&image, QPointF(30, 10), QPointF(0, 2500), QPointF(59, 2500), Qt::red);
    QVERIFY(image.pixelColor(30, 5) == QColor(Qt::blue));
    QVERIFY(image.pixelColor(30, 2499) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(30, 2500) == QColor(Qt::blue));
    // Half way down the long edges the colour is half way too.
    const QColor middle = image.pixelColor(30, 1255);
    QVERIFY2(middle.red() > 170 && middle.red() < 215 && middle.green() > 45 && middle.green() < 85,
        qPrintable(middle.name()));
}

void QtColorTriangleTest::backgroundIsRebuiltOnlyAfterResize()
{
    auto w = shown(QSize(150, 120));
    render(w.get());
    QVERIFY(!w->backgroundDirty);
    QCOMPARE(w->backgroundCache.size(), QSize(150, 120));
    const qint64 key = w->backgroundCache.cacheKey();

    w->setColor(hsv(300, 100, 100));
    w->polish();
    render(w.get());
    QCOMPARE(w->backgroundCache.cacheKey(), key);

    w->resize(160, 120);
    QTRY_VERIFY(w->backgroundDirty || w->backgroundCache.cacheKey() != key);
    render(w.get());
    QVERIFY(!w->backgroundDirty);
    QVERIFY(w->backgroundCache.cacheKey() != key);
    QCOMPARE(w->backgroundCache.size(), QSize(160, 120));
}

void QtColorTriangleTest::paletteChangeShowsAfterResize()
{
    auto w = shown(QSize(150, 120));
    const QColor before = render(w.get()).pixelColor(0, 0);
    QCOMPARE(before, w->palette().color(QPalette::Window));

    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(200, 10, 20));
    w->setPalette(palette);
    QCOMPARE(render(w.get()).pixelColor(0, 0), before);

    w->resize(151, 120);
    QTRY_COMPARE(w->size(), QSize(151, 120));
    QCOMPARE(render(w.get()).pixelColor(0, 0), QColor(200, 10, 20));
}

void QtColorTriangleTest::tinySizesPaint_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("margins");
    for (int s = 1; s <= 6; ++s)
        QTest::addRow("%dx%d", s, s) << QSize(s, s) << QMargins();
    QTest::addRow("1x40") << QSize(1, 40) << QMargins();
    QTest::addRow("40x1") << QSize(40, 1) << QMargins();
    QTest::addRow("margins eat all") << QSize(10, 10) << QMargins(5, 5, 5, 5);
    QTest::addRow("margins beyond size") << QSize(10, 10) << QMargins(20, 0, 20, 30);
}

void QtColorTriangleTest::tinySizesPaint()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);
    auto w = shown(size, margins);
    render(w.get());
    w->setColor(hsv(10, 20, 30));
    render(w.get());
    w->polish();
    press(w.get(), QPoint(size.width() / 2, size.height() / 2));
    QTest::mouseMove(w.get(), QPoint(size.width() - 1, size.height() - 1));
    release(w.get(), QPoint(size.width() - 1, size.height() - 1));
    QTest::keyClick(w.get(), Qt::Key_Up);
    QVERIFY(w->color().isValid());
    QVERIFY(finite(w->selectorCenter));
    render(w.get());
}

// ---------------------------------------------------------------------------
// Interaction

void QtColorTriangleTest::pressAtInnerEdgeSplitsRingAndTriangle_data()
{
    // 200x200: centre (99, 99), ring radius 99, inner edge 80.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("onRing");
    QTest::addColumn<int>("hue");
    QTest::addRow("at inner edge") << QPoint(179, 99) << false << 0;
    QTest::addRow("one past inner edge") << QPoint(180, 99) << true << 90;
    QTest::addRow("far outside, widget corner") << QPoint(1, 1) << true << 315;
    QTest::addRow("outer edge, down") << QPoint(99, 198) << true << 180;
}

void QtColorTriangleTest::pressAtInnerEdgeSplitsRingAndTriangle()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, onRing);
    QFETCH(int, hue);

    auto w = shown(QSize(200, 200));
    QCOMPARE(w->ringRadius - w->ringRadius / 5, 80);
    w->setColor(hsv(20, 150, 150));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), pos);
    if (onRing) {
        QCOMPARE(int(w->dragMode), 1);
        QCOMPARE(w->currentHue, hue);
        QCOMPARE(w->color(), hsv(hue, 150, 150));
        QCOMPARE(w->color().spec(), QColor::Hsv);
        QCOMPARE(spy.count(), 1);
    } else {
        QCOMPARE(int(w->dragMode), 2);
        QCOMPARE(w->currentHue, 20);
        QCOMPARE(w->color().spec(), QColor::Rgb);
        QCOMPARE(spy.count(), 1);
        const QPointF *v = w->vertexPoints;
        QVERIFY(distanceToTriangle(w->selectorCenter, v[0], v[1], v[2]) < 1e-6);
    }
    QCOMPARE(spy.at(0).at(0).value<QColor>(), w->color());
    release(w.get(), pos);
    QCOMPARE(int(w->dragMode), 0);
}

void QtColorTriangleTest::otherButtonsAreIgnored()
{
    auto w = shown(QSize(200, 200));
    const QColor before = w->color();
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        press(w.get(), QPoint(190, 99), button); // ring
        QTest::mouseMove(w.get(), QPoint(99, 99));
        QTest::mouseMove(w.get(), QPoint(30, 60));
        release(w.get(), QPoint(30, 60), button);
        press(w.get(), QPoint(99, 99), button); // triangle
        release(w.get(), QPoint(99, 99), button);
    }
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w->color(), before);
    QCOMPARE(int(w->dragMode), 0);

    // A right release does not end a left drag.
    press(w.get(), QPoint(190, 99));
    QCOMPARE(int(w->dragMode), 1);
    press(w.get(), QPoint(190, 99), Qt::RightButton);
    release(w.get(), QPoint(190, 99), Qt::RightButton);
    QCOMPARE(int(w->dragMode), 1);
    release(w.get(), QPoint(190, 99));
    QCOMPARE(int(w->dragMode), 0);
}

void QtColorTriangleTest::pressJustLeftOfUpGivesHue360()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 100, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    // One pixel left of straight up: within the first degree counter-clockwise.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QCOMPARE(w->currentHue, 360);
    QCOMPARE(w->color().hsvHue(), 0);
    QCOMPARE(spy.count(), 1);
    // getHsv reports 0, never 360: the same press counts as a change again.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QCOMPARE(spy.count(), 2);
    // One pixel right of straight up is the last degree clockwise: hue 1.
    press(w.get(), QPoint(100, 5));
    release(w.get(), QPoint(100, 5));
    QCOMPARE(w->currentHue, 1);
    QCOMPARE(spy.count(), 3);

    // Right arrow from 360 gives 1, Left gives 359.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QCOMPARE(w->currentHue, 360);
    QTest::keyClick(w.get(), Qt::Key_Right);
    QCOMPARE(w->currentHue, 1);
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QTest::keyClick(w.get(), Qt::Key_Left);
    QCOMPARE(w->currentHue, 359);
}

void QtColorTriangleTest::pressOnRingAtSameHueEmitsNothing()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(90, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99)); // straight right: hue 90
    QCOMPARE(int(w->dragMode), 1);
    QCOMPARE(w->currentHue, 90);
    QCOMPARE(spy.count(), 0);
    QTest::mouseMove(w.get(), QPoint(99, 190)); // down: hue 180
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->color(), hsv(180, 200, 200));
    QTest::mouseMove(w.get(), QPoint(99, 191)); // still 180
    QCOMPARE(spy.count(), 1);
    release(w.get(), QPoint(99, 191));
}

void QtColorTriangleTest::pressOnRingWithGreyAlwaysCounts()
{
    auto w = shown(QSize(200, 200));
    w->setColor(QColor(128, 128, 128));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99));
    release(w.get(), QPoint(190, 99));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->currentHue, 90);
    QCOMPARE(w->color().spec(), QColor::Hsv);
    // Now an HSV colour with hue 90: the same press changes nothing.
    QCOMPARE(w->color().hsvHue(), 90);
    press(w.get(), QPoint(190, 99));
    release(w.get(), QPoint(190, 99));
    QCOMPARE(spy.count(), 1);
    // Black and white have no hue either.
    for (const QColor &c : { QColor(Qt::black), QColor(Qt::white) }) {
        w->setColor(c);
        spy.clear();
        press(w.get(), QPoint(190, 99));
        release(w.get(), QPoint(190, 99));
        QCOMPARE(spy.count(), 1);
    }
}

void QtColorTriangleTest::pressOutsideTriangleSnapsToBorder()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 200, 200)); // hue corner up
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    // Inside the ring, below the bottom edge (y 99 + 39.6).
    press(w.get(), QPoint(99, 170));
    release(w.get(), QPoint(99, 170));
    const QPointF *v = w->vertexPoints;
    QVERIFY(distanceToSegment(w->selectorCenter, v[1], v[2]) < 1e-6);
    QVERIFY(qAbs(w->selectorCenter.x() - 99) < 1e-6);
    QCOMPARE(w->color(), w->colorFromPoint(w->selectorCenter));
    QCOMPARE(w->color().spec(), QColor::Rgb);
    QCOMPARE(spy.count(), 1);
    // The bottom edge runs from black to white: a grey.
    QVERIFY(qAbs(w->color().red() - w->color().blue()) <= 1);
}

void QtColorTriangleTest::dragFromRingIntoTriangleKeepsTurningHue()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(90, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99));
    QTest::mouseMove(w.get(), QPoint(99, 120)); // inside the triangle, below centre: hue 180
    QCOMPARE(int(w->dragMode), 1);
    QCOMPARE(w->currentHue, 180);
    QCOMPARE(w->color(), hsv(180, 200, 200));
    QCOMPARE(spy.count(), 1);
    // The selector follows the colour, not the pointer.
    QVERIFY(distance(w->selectorCenter, w->pointFromColor(w->color())) < 1e-12);
    QTest::mouseMove(w.get(), QPoint(60, 99)); // left: hue 270
    QCOMPARE(w->currentHue, 270);
    QCOMPARE(spy.count(), 2);
    release(w.get(), QPoint(60, 99));
    QCOMPARE(int(w->dragMode), 0);
}

void QtColorTriangleTest::dragFromTriangleOntoRingKeepsPicking()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(99, 99));
    QCOMPARE(int(w->dragMode), 2);
    QCOMPARE(w->color().spec(), QColor::Rgb);
    const int afterPress = spy.count();

    QTest::mouseMove(w.get(), QPoint(99, 192)); // on the ring, straight down
    QCOMPARE(int(w->dragMode), 2);
    QCOMPARE(w->currentHue, 0);
    QCOMPARE(w->color().spec(), QColor::Hsv);
    QCOMPARE(spy.count(), afterPress + 1);
    const QPointF *v = w->vertexPoints;
    QVERIFY(distanceToSegment(w->selectorCenter, v[1], v[2]) < 1e-6);
    // The drag keeps the current hue even where the pick has none of its own.
    int h, s, val;
    w->color().getHsv(&h, &s, &val);
    QVERIFY(h == 0 || h == -1);

    QTest::mouseMove(w.get(), QPoint(1, 1)); // far up-left, on the left edge's side
    QVERIFY(distanceToTriangle(w->selectorCenter, v[0], v[1], v[2]) < 1e-6);
    release(w.get(), QPoint(1, 1));
    QCOMPARE(int(w->dragMode), 0);

    // Without a button held a move does nothing.
    const QColor settled = w->color();
    const int count = spy.count();
    QTest::mouseMove(w.get(), QPoint(99, 60));
    QCOMPARE(w->color(), settled);
    QCOMPARE(spy.count(), count);
}

void QtColorTriangleTest::keysStepHueValueSaturation_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QColor>("result");
    QTest::addColumn<bool>("emits");

    QTest::addRow("left 0 -> 359") << hsv(0, 100, 100) << int(Qt::Key_Left) << false << hsv(359, 100, 100) << true;
    QTest::addRow("left 10 -> 9") << hsv(10, 100, 100) << int(Qt::Key_Left) << false << hsv(9, 100, 100) << true;
    QTest::addRow("shift left same") << hsv(0, 100, 100) << int(Qt::Key_Left) << true << hsv(359, 100, 100) << true;
    QTest::addRow("right 359 -> 0") << hsv(359, 100, 100) << int(Qt::Key_Right) << false << hsv(0, 100, 100) << true;
    QTest::addRow("shift right same") << hsv(359, 100, 100) << int(Qt::Key_Right) << true << hsv(0, 100, 100) << true;
    QTest::addRow("up value 3 -> 0") << hsv(50, 100, 3) << int(Qt::Key_Up) << false << hsv(50, 100, 0) << true;
    QTest::addRow("up value 0 stays") << hsv(50, 100, 0) << int(Qt::Key_Up) << false << hsv(50, 100, 0) << false;
    QTest::addRow("up value 100 -> 95") << hsv(50, 100, 100) << int(Qt::Key_Up) << false << hsv(50, 100, 95) << true;
    QTest::addRow("down value 252 -> 255")
        << hsv(50, 100, 252) << int(Qt::Key_Down) << false << hsv(50, 100, 255) << true;
    QTest::addRow("down value 255 stays")
        << hsv(50, 100, 255) << int(Qt::Key_Down) << false << hsv(50, 100, 255) << false;
    QTest::addRow("shift up sat 3 -> 0") << hsv(50, 3, 100) << int(Qt::Key_Up) << true << hsv(50, 0, 100) << true;
    QTest::addRow("shift up sat 0 stays") << hsv(50, 0, 100) << int(Qt::Key_Up) << true << hsv(50, 0, 100) << false;
    QTest::addRow("shift down sat 252 -> 255")
        << hsv(50, 252, 100) << int(Qt::Key_Down) << true << hsv(50, 255, 100) << true;
    QTest::addRow("shift down sat 255 stays")
        << hsv(50, 255, 100) << int(Qt::Key_Down) << true << hsv(50, 255, 100) << false;
    // An RGB colour becomes HSV even when the step is clamped.
    QTest::addRow("rgb black up") << QColor(0, 0, 0) << int(Qt::Key_Up) << false << hsv(50, 0, 0) << true;
}

void QtColorTriangleTest::keysStepHueValueSaturation()
{
    QFETCH(QColor, start);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QColor, result);
    QFETCH(bool, emits);

    auto w = shown(QSize(120, 120));
    w->setColor(hsv(50, 10, 10)); // leaves hue 50 for achromatic starts
    w->setColor(start);
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    QTest::keyClick(w.get(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(w->color(), result);
    QCOMPARE(w->color().spec(), QColor::Hsv);
    QCOMPARE(spy.count(), emits ? 1 : 0);
    if (emits)
        QCOMPARE(spy.at(0).at(0).value<QColor>(), result);
}

void QtColorTriangleTest::otherKeysAreSwallowed()
{
    KeyRecorder parent;
    auto *w = new QtColorTriangle(&parent);
    w->resize(100, 100);
    parent.resize(120, 120);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    w->setFocus();
    const QColor before = w->color();
    QSignalSpy spy(w, &QtColorTriangle::colorChanged);
    for (Qt::Key key : { Qt::Key_A, Qt::Key_Escape, Qt::Key_PageUp, Qt::Key_Space, Qt::Key_Return }) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
        QVERIFY(event.isAccepted());
        QTest::keyClick(w, key);
    }
    QCOMPARE(parent.keys, 0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w->color(), before);
}

void QtColorTriangleTest::setColorEmitsOnlyOnChange()
{
    auto w = shown(QSize(200, 150));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    const QColor hsvColor = hsv(200, 100, 100);
    w->setColor(hsvColor);
    QCOMPARE(spy.count(), 1);
    w->setColor(hsvColor);
    QCOMPARE(spy.count(), 1);

    // The same colour in another colour model is another colour: taken and emitted.
    const QColor rgbColor = hsvColor.toRgb();
    QVERIFY(rgbColor != hsvColor);
    w->setColor(rgbColor);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(w->color().spec(), QColor::Rgb);
    QCOMPARE(spy.at(1).at(0).value<QColor>(), rgbColor);

    // The caller's colour model is kept.
    const QColor hsl = QColor::fromHsl(30, 200, 100);
    w->setColor(hsl);
    QCOMPARE(w->color().spec(), QColor::Hsl);
    QCOMPARE(w->color(), hsl);
    QCOMPARE(w->currentHue, hsl.hsvHue());

    // A receiver that sets the colour again returns at once.
    int reentered = 0;
    connect(w.get(), &QtColorTriangle::colorChanged, w.get(), [&](const QColor &c) {
        ++reentered;
        w->setColor(c);
    });
    w->setColor(QColor(1, 2, 3));
    QCOMPARE(reentered, 1);
}

void QtColorTriangleTest::setColorWithGreyKeepsHue()
{
    auto w = shown(QSize(200, 150));
    w->setColor(hsv(123, 100, 100));
    const double angle = w->vertexAngles[0];
    for (const QColor &grey : { QColor(128, 128, 128), QColor(Qt::black), QColor(Qt::white), hsv(-1, 0, 80) }) {
        w->setColor(grey);
        QCOMPARE(w->currentHue, 123);
        QCOMPARE(w->vertexAngles[0], angle);
        QCOMPARE(w->color(), grey);
    }
    // A black that is HSV still lands on the black corner.
    w->setColor(hsv(0, 0, 0));
    QVERIFY(distance(w->selectorCenter, w->vertexPoints[1]) < 1e-9);
}

void QtColorTriangleTest::setColorRefusesInvalidColor()
{
    auto w = shown(QSize(200, 150));
    const QColor before = w->color();
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    QTest::ignoreMessage(QtWarningMsg, "QtColorTriangle::setColor(): cannot select an invalid colour");
    w->setColor(QColor());
    QCOMPARE(w->color(), before);
    QCOMPARE(spy.count(), 0);
}

// ---------------------------------------------------------------------------
// Properties

void QtColorTriangleTest::randomizedOperationsStayDefined()
{
    QRandomGenerator random(20261222);
    auto randomColor = [&random]() {
        switch (random.bounded(4)) {
        case 0:
            return hsv(random.bounded(360), random.bounded(256), random.bounded(256));
        case 1:
            return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
        case 2: {
            const int g = random.bounded(256);
            return QColor(g, g, g);
        }
        default:
            return QColor::fromHsl(random.bounded(360), random.bounded(256), random.bounded(256));
        }
    };

    QtColorTriangle w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int round = 0; round < 150; ++round) {
        const QSize size(random.bounded(1, 320), random.bounded(1, 320));
        const int m = random.bounded(3) == 0 ? random.bounded(0, 40) : 0;
        w.setContentsMargins(m, m / 2, m / 3, m);
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        w.setColor(randomColor());

        const QRect contents = w.contentsRect();
        for (int i = 0; i < 3; ++i)
            QVERIFY(finite(w.vertexPoints[i]));
        QVERIFY(finite(w.hueMarkerCenter));
        QVERIFY(finite(w.selectorCenter));

        for (int i = 0; i < 20; ++i) {
            const bool far = random.bounded(4) == 0;
            const QPointF p = far
                ? QPointF(random.bounded(-20000, 20000), random.bounded(-20000, 20000))
                : QPointF(-2.0 + random.bounded(size.width() + 4.0), -2.0 + random.bounded(size.height() + 4.0));
            const double angle = w.angleAt(p, contents);
            QVERIFY(std::isfinite(angle) && angle >= 0 && angle <= TwoPi);
            QVERIFY(std::isfinite(w.radiusAt(p, contents)));
            const QPointF onTriangle = moved(&w, p);
            QVERIFY(finite(onTriangle));
            QVERIFY2(distanceToTriangle(onTriangle, w.vertexPoints[0], w.vertexPoints[1], w.vertexPoints[2]) < 1.5,
                qPrintable(QStringLiteral("size %1x%2 point %3,%4 -> %5,%6")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(p.x())
                               .arg(p.y())
                               .arg(onTriangle.x())
                               .arg(onTriangle.y())));
            QVERIFY(w.colorFromPoint(onTriangle).isValid());
            QVERIFY(w.colorFromPoint(p).isValid());
            QVERIFY(finite(w.pointFromColor(randomColor())));
        }

        // Real events at random places, then a paint.
        const QPoint pos(random.bounded(size.width()), random.bounded(size.height()));
        const QPoint to(random.bounded(size.width()), random.bounded(size.height()));
        press(&w, pos);
        QTest::mouseMove(&w, to);
        release(&w, to);
        QVERIFY(w.color().isValid());
        QVERIFY(w.currentHue >= 0 && w.currentHue <= 360);
        const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down };
        QTest::keyClick(&w, keys[random.bounded(4)], random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(w.color().isValid());
        QVERIFY(finite(w.selectorCenter));
        if (round % 5 == 0)
            render(&w);
    }
}

QT_RAVLIN_TEST_MAIN(QtColorTriangleTest)
#include "tst_qtcolortriangle.moc"
