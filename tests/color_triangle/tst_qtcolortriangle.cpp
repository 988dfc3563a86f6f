// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjecttable.h"
#include "testmain.h"
#include "trianglecheck.h"

#include "colortrianglegeometry_p.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(QMargins)

using namespace TriangleCheck;
namespace Geometry = ColorTriangleGeometry;

namespace {

// The hue the widget starts with.
constexpr int InitialHue = 76;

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

// The triangle fill through the protected call a subclass may make.
class FillingTriangle : public QtColorTriangle
{
public:
    using QtColorTriangle::drawTrigon;
};

QImage render(QtColorTriangle *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget as it looks without the keyboard focus, which adds a circle over
// the ring's edge.
QImage renderUnfocused(QtColorTriangle *w)
{
    w->clearFocus();
    return render(w);
}

// Swallows the palette change events of its target, so that a new palette
// does not rebuild the ring image and shows only where it is rebuilt anyway.
class SilentPalette : public QObject
{
    Q_OBJECT

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::PaletteChange; }
};

QPointF center(const QtColorTriangle *w)
{
    return QPointF(w->contentsRect().center());
}

// Where a widget should have put its figure for the hue, worked out with the
// geometry functions (tested on their own).
Geometry::CornerPlacement placementFor(const QtColorTriangle *w, int hue)
{
    double angles[3];
    Geometry::cornerAnglesFrom(Geometry::hueCornerAngle(hue), angles);
    return Geometry::placeCorners(center(w), Geometry::ringRadiusFor(w->contentsRect()), angles);
}

// The colour of the hue corner as the colour lookup takes it: the hue read
// back from the corner's angle.
QColor cornerHueColor(int hue)
{
    return hsv(Geometry::hueFromHueCorner(Geometry::hueCornerAngle(hue)), 255, 255);
}

// The colour that a press at p inside the ring picks, with the triangle turned to hue.
QColor pickedAt(const QtColorTriangle *w, int hue, const QPointF &p)
{
    const Geometry::CornerPlacement placement = placementFor(w, hue);
    const QPointF *v = placement.corners;
    const QPointF onTriangle = Geometry::movePointToTriangle(p, center(w), v[0], v[1], v[2]);
    const QColor hueColor = cornerHueColor(hue);
    return Geometry::colorFromPoint(onTriangle, v, hueColor);
}

// The hue that the widget holds: one step right and back shows it in the colour.
int heldHue(QtColorTriangle *w)
{
    QTest::keyClick(w, Qt::Key_Right);
    const int hue = w->color().hsvHue();
    QTest::keyClick(w, Qt::Key_Left);
    return hue == 0 ? 359 : hue - 1;
}

void press(QtColorTriangle *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, Qt::NoModifier, pos);
}

void release(QtColorTriangle *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(w, button, Qt::NoModifier, pos);
}

std::unique_ptr<QtColorTriangle> shown(const QSize &size, const QMargins &margins = QMargins())
{
    auto w = std::make_unique<QtColorTriangle>();
    w->setContentsMargins(margins);
    w->resize(size);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

} // namespace

class tst_QtColorTriangle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // construction and interface
    void startsWithDefinedState();
    void metaObjectHasSignalAndSlot();
    void sizeHintsAndPolicies();
    void marginsKeepFigureAligned();

    // rendering
    void ringFollowsContentsSize_data();
    void ringFollowsContentsSize();
    void selectorPenFollowsBrightness_data();
    void selectorPenFollowsBrightness();
    void hueMarkerPenFollowsBrightness_data();
    void hueMarkerPenFollowsBrightness();
    void triangleFillFollowsColorMapping();
    void drawTrigonIsOpenToSubclasses();
    void backgroundIsRebuiltOnlyWhenItChanges();
    void paletteChangeShowsAtNextPaint();
    void styleChangeRebuildsBackground();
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

// ---------------------------------------------------------------------------
// Construction and interface

void tst_QtColorTriangle::startsWithDefinedState()
{
    QtColorTriangle w;
    QCOMPARE(w.color(), hsv(InitialHue, 184, 206));
    QCOMPARE(w.color().spec(), QColor::Hsv);

    // The constructor's colour again changes nothing.
    QSignalSpy spy(&w, &QtColorTriangle::colorChanged);
    w.setColor(hsv(InitialHue, 184, 206));
    QCOMPARE(spy.count(), 0);

    auto visible = shown(QSize(120, 120));
    QCOMPARE(heldHue(visible.get()), InitialHue);
    QCOMPARE(visible->color(), hsv(InitialHue, 184, 206));
}

void tst_QtColorTriangle::metaObjectHasSignalAndSlot()
{
    const QString mismatch = metaObjectMismatch(QtColorTriangle::staticMetaObject,
        { "QtColorTriangle", &QWidget::staticMetaObject,
            { { "colorChanged(QColor)", QMetaMethod::Signal }, { "setColor(QColor)", QMetaMethod::Slot } }, {} });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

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

void tst_QtColorTriangle::sizeHintsAndPolicies()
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

void tst_QtColorTriangle::marginsKeepFigureAligned()
{
    // The same contents size with and without margins draws the same figure,
    // and the same pick relative to the contents gives the same colour.
    auto plain = shown(QSize(200, 180));
    auto framed = shown(QSize(240, 215), QMargins(25, 10, 15, 25));
    QCOMPARE(framed->contentsRect().size(), QSize(200, 180));
    for (QtColorTriangle *w : { plain.get(), framed.get() })
        w->setColor(hsv(120, 180, 160));

    const QImage a = renderUnfocused(plain.get());
    const QImage b = renderUnfocused(framed.get()).copy(framed->contentsRect());
    QCOMPARE(a, b);

    const QPoint offset = framed->contentsRect().topLeft();
    press(plain.get(), QPoint(90, 100));
    release(plain.get(), QPoint(90, 100));
    press(framed.get(), QPoint(90, 100) + offset);
    release(framed.get(), QPoint(90, 100) + offset);
    QCOMPARE(framed->color(), plain->color());
    QCOMPARE(renderUnfocused(framed.get()).copy(framed->contentsRect()), renderUnfocused(plain.get()));

    // Changing the margins of a shown widget moves everything together.
    plain->setContentsMargins(25, 10, 15, 25);
    plain->resize(240, 215);
    QTRY_COMPARE(plain->contentsRect(), framed->contentsRect());
    framed->polish(); // the resize put plain's selector back on its colour
    QCOMPARE(renderUnfocused(plain.get()), renderUnfocused(framed.get()));
}

// ---------------------------------------------------------------------------
// Rendering

void tst_QtColorTriangle::ringFollowsContentsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("margins");
    QTest::addRow("200x150") << QSize(200, 150) << QMargins();
    QTest::addRow("150x200") << QSize(150, 200) << QMargins();
    QTest::addRow("margins") << QSize(240, 190) << QMargins(30, 10, 10, 30);
}

void tst_QtColorTriangle::ringFollowsContentsSize()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);

    // Each of these gives a ring radius of 74 about the contents centre: the
    // ring body lies between 60 and 74, the window colour beyond it.
    auto w = shown(size, margins);
    w->setColor(hsv(45, 200, 200)); // hue marker out of the way, up-right
    const QImage image = render(w.get());
    const QPoint c = w->contentsRect().center();
    const QColor window = w->palette().color(QPalette::Window);
    int beyond = 0;
    for (const QPoint &direction : { QPoint(0, -1), QPoint(-1, 0), QPoint(0, 1), QPoint(1, 0) }) {
        const QColor onRing = image.pixelColor(c + direction * 67);
        QVERIFY2(onRing.hsvSaturation() > 200, qPrintable(onRing.name()));
        if (w->contentsRect().contains(c + direction * 76)) {
            QCOMPARE(image.pixelColor(c + direction * 76), window);
            ++beyond;
        }
    }
    QCOMPARE(beyond, 2);
}

void tst_QtColorTriangle::selectorPenFollowsBrightness_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("pen");
    // 30 r + 59 g + 11 b
    QTest::addRow("12800 white") << QColor(100, 129, 199) << QColor(Qt::white);
    QTest::addRow("12801 black") << QColor(100, 121, 242) << QColor(Qt::black);
    QTest::addRow("yellow black") << QColor(255, 255, 0) << QColor(Qt::black);
    QTest::addRow("blue white") << QColor(0, 0, 255) << QColor(Qt::white);
    // Black and white sit on their corners.
    QTest::addRow("black on its corner") << QColor(Qt::black) << QColor(Qt::white);
    QTest::addRow("white on its corner") << QColor(Qt::white) << QColor(Qt::black);
}

void tst_QtColorTriangle::selectorPenFollowsBrightness()
{
    QFETCH(QColor, color);
    QFETCH(QColor, pen);

    auto w = shown(QSize(600, 600)); // pen 5, diameter 23
    w->setColor(color);
    const int hue = color.hsvHue() == -1 ? InitialHue : color.hsvHue();
    const QPointF s = Geometry::pointFromColor(color, placementFor(w.get(), hue).corners);
    // The circle's centre is s + 0.25 with radius 11.75; this pixel lies fully
    // under the 5 pixel pen.
    const QPoint onPen(int(std::floor(s.x() + 12)), int(std::floor(s.y() + 0.25)));
    QCOMPARE(render(w.get()).pixelColor(onPen), pen);
}

void tst_QtColorTriangle::hueMarkerPenFollowsBrightness_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<QColor>("pen");
    QTest::addRow("yellow 22695 black") << 60 << QColor(Qt::black);
    QTest::addRow("blue 2805 white") << 240 << QColor(Qt::white);
    QTest::addRow("red 7650 white") << 0 << QColor(Qt::white);
    QTest::addRow("green 15045 black") << 120 << QColor(Qt::black);
}

void tst_QtColorTriangle::hueMarkerPenFollowsBrightness()
{
    QFETCH(int, hue);
    QFETCH(QColor, pen);

    auto w = shown(QSize(600, 600)); // pen 5, diameter 23
    w->setColor(hsv(hue, 90, 90)); // the selector's own colour does not matter here
    const QPointF marker = placementFor(w.get(), hue).hueMarker;
    const int x = int(marker.x() - 11.5);
    const int y = int(marker.y() - 11.5);
    // Leftmost point of the circle (x, y + 11.5), pen from x - 2.5 to x + 2.5.
    QCOMPARE(render(w.get()).pixelColor(x - 1, y + 11), pen);
}

void tst_QtColorTriangle::triangleFillFollowsColorMapping()
{
    auto w = shown(QSize(400, 400));
    w->setColor(hsv(200, 255, 255)); // selector on the hue corner
    const QImage image = render(w.get());
    const Geometry::CornerPlacement placement = placementFor(w.get(), 200);
    const QPointF *v = placement.corners;
    const QColor hueColor = cornerHueColor(200);
    int checked = 0;
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 400; x += 7) {
            const QPointF p(x + 0.5, y + 0.5);
            // Stay clear of the outline and the selector circle.
            if (!insideTriangle(p, v[0], v[1], v[2]) || distanceToSegment(p, v[0], v[1]) < 3
                || distanceToSegment(p, v[1], v[2]) < 3 || distanceToSegment(p, v[2], v[0]) < 3
                || distance(p, v[0]) < 20)
                continue;
            const QColor want = Geometry::colorFromPoint(QPointF(x, y), v, hueColor);
            const QColor got = image.pixelColor(x, y);
            QVERIFY2(qAbs(want.red() - got.red()) <= 6 && qAbs(want.green() - got.green()) <= 6
                    && qAbs(want.blue() - got.blue()) <= 6,
                qPrintable(QStringLiteral("(%1,%2) %3 vs %4").arg(x).arg(y).arg(got.name(), want.name())));
            ++checked;
        }
    }
    QVERIFY(checked > 200);
}

void tst_QtColorTriangle::drawTrigonIsOpenToSubclasses()
{
    // The hand-worked triangle of the fill's own test: hue corner (2, 0) in
    // red, black (0, 4), white (4, 4).
    FillingTriangle w;
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    w.drawTrigon(&image, QPointF(2, 0), QPointF(0, 4), QPointF(4, 4), QColor(255, 0, 0));
    QCOMPARE(image.pixel(1, 1), qRgb(191, 0, 0));
    QCOMPARE(image.pixel(2, 2), qRgb(191, 63, 63));
    QCOMPARE(image.pixel(2, 3), qRgb(191, 127, 127));
    QCOMPARE(image.pixel(2, 0), qRgb(1, 2, 3));
    QCOMPARE(image.pixel(2, 4), qRgb(1, 2, 3));
    w.drawTrigon(nullptr, QPointF(2, 0), QPointF(0, 4), QPointF(4, 4), QColor(255, 0, 0));
}

void tst_QtColorTriangle::backgroundIsRebuiltOnlyWhenItChanges()
{
    // The cached ring image carries the window colour of its last rebuild, so
    // a corner pixel shows whether a paint rebuilt it; the palette is swapped
    // without telling the widget, as a marker.
    auto w = shown(QSize(150, 120));
    const QColor before = render(w.get()).pixelColor(0, 0);
    SilentPalette silent;
    w->installEventFilter(&silent);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(200, 10, 20));
    w->setPalette(palette);

    w->setColor(hsv(300, 100, 100));
    w->polish();
    QCOMPARE(render(w.get()).pixelColor(0, 0), before);
    press(w.get(), QPoint(140, 60));
    release(w.get(), QPoint(140, 60));
    QTest::keyClick(w.get(), Qt::Key_Up);
    QCOMPARE(render(w.get()).pixelColor(0, 0), before);

    w->resize(160, 120);
    QTRY_COMPARE(w->size(), QSize(160, 120));
    const QImage rebuilt = render(w.get());
    QCOMPARE(rebuilt.pixelColor(0, 0), QColor(200, 10, 20));
    QCOMPARE(rebuilt.pixelColor(159, 119), QColor(200, 10, 20));

    // The focus circle is drawn into the image: a change of focus rebuilds it.
    palette.setColor(QPalette::Window, QColor(20, 200, 10));
    w->setPalette(palette);
    QCOMPARE(render(w.get()).pixelColor(0, 0), QColor(200, 10, 20));
    w->clearFocus();
    QCOMPARE(render(w.get()).pixelColor(0, 0), QColor(20, 200, 10));
}

void tst_QtColorTriangle::paletteChangeShowsAtNextPaint()
{
    // Once the ring's surroundings kept the old window colour until the next
    // resize; a new palette (a dark theme chosen at run time) shows at once.
    auto w = shown(QSize(150, 120));
    const QColor before = render(w.get()).pixelColor(0, 0);
    QCOMPARE(before, w->palette().color(QPalette::Window));

    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(200, 10, 20));
    w->setPalette(palette);
    const QImage repainted = render(w.get());
    QCOMPARE(repainted.pixelColor(0, 0), QColor(200, 10, 20));
    QCOMPARE(repainted.pixelColor(149, 119), QColor(200, 10, 20));
    QCOMPARE(w->size(), QSize(150, 120));

    // A palette that reaches the widget from its parent does the same.
    QWidget parent;
    auto *child = new QtColorTriangle(&parent);
    child->resize(80, 80);
    QCOMPARE(render(child).pixelColor(0, 0), parent.palette().color(QPalette::Window));
    palette.setColor(QPalette::Window, QColor(10, 20, 200));
    parent.setPalette(palette);
    QCOMPARE(render(child).pixelColor(0, 0), QColor(10, 20, 200));
}

void tst_QtColorTriangle::styleChangeRebuildsBackground()
{
    // A new style may bring its own palette: the ring image is rebuilt. The
    // palette is swapped silently first, so only the style change can show it.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(style);
    auto w = shown(QSize(150, 120));
    const QColor before = render(w.get()).pixelColor(0, 0);
    SilentPalette silent;
    w->installEventFilter(&silent);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, QColor(200, 10, 20));
    w->setPalette(palette);
    QCOMPARE(render(w.get()).pixelColor(0, 0), before);

    w->setStyle(style.get());
    QCOMPARE(render(w.get()).pixelColor(0, 0), QColor(200, 10, 20));
    w.reset();
}

void tst_QtColorTriangle::tinySizesPaint_data()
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

void tst_QtColorTriangle::tinySizesPaint()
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
    render(w.get());
}

// ---------------------------------------------------------------------------
// Interaction

void tst_QtColorTriangle::pressAtInnerEdgeSplitsRingAndTriangle_data()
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

void tst_QtColorTriangle::pressAtInnerEdgeSplitsRingAndTriangle()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, onRing);
    QFETCH(int, hue);

    auto w = shown(QSize(200, 200));
    QCOMPARE(Geometry::innerRingEdge(Geometry::ringRadiusFor(w->contentsRect())), 80);
    w->setColor(hsv(20, 150, 150));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), pos);
    if (onRing) {
        QCOMPARE(w->color(), hsv(hue, 150, 150));
        QCOMPARE(w->color().spec(), QColor::Hsv);
        QCOMPARE(spy.count(), 1);
    } else {
        QCOMPARE(w->color(), pickedAt(w.get(), 20, QPointF(pos)));
        QCOMPARE(w->color().spec(), QColor::Rgb);
        QCOMPARE(spy.count(), 1);
    }
    QCOMPARE(spy.at(0).at(0).value<QColor>(), w->color());

    // The press fixed the mode: a drag to straight up turns the hue on the
    // ring, and picks on the triangle's top corner otherwise.
    QTest::mouseMove(w.get(), QPoint(99, 40));
    if (onRing)
        QCOMPARE(w->color().hsvHue(), 0);
    else
        QCOMPARE(w->color().hsvHue(), 20);
    release(w.get(), QPoint(99, 40));
    if (!onRing)
        QCOMPARE(heldHue(w.get()), 20);
}

void tst_QtColorTriangle::otherButtonsAreIgnored()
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

    // A right release does not end a left drag on the ring.
    press(w.get(), QPoint(190, 99));
    QCOMPARE(w->color().hsvHue(), 90);
    press(w.get(), QPoint(190, 99), Qt::RightButton);
    release(w.get(), QPoint(190, 99), Qt::RightButton);
    QTest::mouseMove(w.get(), QPoint(99, 190)); // still turning: hue 180
    QCOMPARE(w->color().hsvHue(), 180);
    release(w.get(), QPoint(99, 190));
    // Released: moves without a button change nothing.
    const QColor settled = w->color();
    QTest::mouseMove(w.get(), QPoint(9, 99));
    QCOMPARE(w->color(), settled);
}

void tst_QtColorTriangle::pressJustLeftOfUpGivesHue360()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 100, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    // One pixel left of straight up: within the first degree counter-clockwise.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QCOMPARE(w->color(), hsv(360, 100, 200));
    QCOMPARE(w->color().hsvHue(), 0);
    QCOMPARE(spy.count(), 1);
    // getHsv reports 0, never 360: the same press counts as a change again.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QCOMPARE(spy.count(), 2);
    // One pixel right of straight up is the last degree clockwise: hue 1.
    press(w.get(), QPoint(100, 5));
    release(w.get(), QPoint(100, 5));
    QCOMPARE(w->color().hsvHue(), 1);
    QCOMPARE(spy.count(), 3);

    // Right arrow from 360 gives 1, Left gives 359.
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QTest::keyClick(w.get(), Qt::Key_Right);
    QCOMPARE(w->color().hsvHue(), 1);
    press(w.get(), QPoint(98, 5));
    release(w.get(), QPoint(98, 5));
    QTest::keyClick(w.get(), Qt::Key_Left);
    QCOMPARE(w->color().hsvHue(), 359);
}

void tst_QtColorTriangle::pressOnRingAtSameHueEmitsNothing()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(90, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99)); // straight right: hue 90
    QCOMPARE(w->color(), hsv(90, 200, 200));
    QCOMPARE(spy.count(), 0);
    QTest::mouseMove(w.get(), QPoint(99, 190)); // down: hue 180
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->color(), hsv(180, 200, 200));
    QTest::mouseMove(w.get(), QPoint(99, 191)); // still 180
    QCOMPARE(spy.count(), 1);
    release(w.get(), QPoint(99, 191));
}

void tst_QtColorTriangle::pressOnRingWithGreyAlwaysCounts()
{
    auto w = shown(QSize(200, 200));
    w->setColor(QColor(128, 128, 128));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99));
    release(w.get(), QPoint(190, 99));
    QCOMPARE(spy.count(), 1);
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

void tst_QtColorTriangle::pressOutsideTriangleSnapsToBorder()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 200, 200)); // hue corner up
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    // Inside the ring, below the bottom edge (y 99 + 39.6).
    press(w.get(), QPoint(99, 170));
    release(w.get(), QPoint(99, 170));
    const Geometry::CornerPlacement placement = placementFor(w.get(), 0);
    const QPointF *v = placement.corners;
    const QPointF foot = Geometry::movePointToTriangle(QPointF(99, 170), center(w.get()), v[0], v[1], v[2]);
    QVERIFY(distance(foot, QPointF(99, 138.6)) < 1e-6);
    const QColor hueColor = cornerHueColor(0);
    QCOMPARE(w->color(), Geometry::colorFromPoint(foot, v, hueColor));
    QCOMPARE(w->color().spec(), QColor::Rgb);
    QCOMPARE(spy.count(), 1);
    // The bottom edge runs from black to white: a grey.
    QVERIFY(qAbs(w->color().red() - w->color().blue()) <= 1);
}

void tst_QtColorTriangle::dragFromRingIntoTriangleKeepsTurningHue()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(90, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(190, 99));
    QTest::mouseMove(w.get(), QPoint(99, 120)); // inside the triangle, below centre: hue 180
    QCOMPARE(w->color(), hsv(180, 200, 200));
    QCOMPARE(spy.count(), 1);
    QTest::mouseMove(w.get(), QPoint(60, 99)); // left: hue 270
    QCOMPARE(w->color(), hsv(270, 200, 200));
    QCOMPARE(spy.count(), 2);
    release(w.get(), QPoint(60, 99));

    // The selector follows the colour, not the pointer: the widget looks as
    // one given that colour.
    auto given = shown(QSize(200, 200));
    given->setColor(hsv(270, 200, 200));
    QCOMPARE(render(w.get()), render(given.get()));
}

void tst_QtColorTriangle::dragFromTriangleOntoRingKeepsPicking()
{
    auto w = shown(QSize(200, 200));
    w->setColor(hsv(0, 200, 200));
    QSignalSpy spy(w.get(), &QtColorTriangle::colorChanged);
    press(w.get(), QPoint(99, 99));
    QCOMPARE(w->color(), pickedAt(w.get(), 0, QPointF(99, 99)));
    QCOMPARE(w->color().spec(), QColor::Rgb);
    const int afterPress = spy.count();

    QTest::mouseMove(w.get(), QPoint(99, 192)); // on the ring, straight down
    QCOMPARE(w->color().spec(), QColor::Hsv);
    QCOMPARE(spy.count(), afterPress + 1);
    // The pick on the bottom edge, with the current hue kept even where the
    // pick has none of its own.
    int h, s, val;
    pickedAt(w.get(), 0, QPointF(99, 192)).getHsv(&h, &s, &val);
    QCOMPARE(w->color(), hsv(0, s, val));

    QTest::mouseMove(w.get(), QPoint(1, 1)); // far up-left, on the left edge's side
    pickedAt(w.get(), 0, QPointF(1, 1)).getHsv(&h, &s, &val);
    QCOMPARE(w->color(), hsv(0, s, val));
    release(w.get(), QPoint(1, 1));

    // Without a button held a move does nothing.
    const QColor settled = w->color();
    const int count = spy.count();
    QTest::mouseMove(w.get(), QPoint(99, 60));
    QCOMPARE(w->color(), settled);
    QCOMPARE(spy.count(), count);
}

void tst_QtColorTriangle::keysStepHueValueSaturation_data()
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

void tst_QtColorTriangle::keysStepHueValueSaturation()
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

void tst_QtColorTriangle::otherKeysAreSwallowed()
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

void tst_QtColorTriangle::setColorEmitsOnlyOnChange()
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
    QCOMPARE(heldHue(w.get()), hsl.hsvHue());

    // A receiver that sets the colour again returns at once.
    int reentered = 0;
    connect(w.get(), &QtColorTriangle::colorChanged, w.get(), [&](const QColor &c) {
        ++reentered;
        w->setColor(c);
    });
    w->setColor(QColor(1, 2, 3));
    QCOMPARE(reentered, 1);
}

void tst_QtColorTriangle::setColorWithGreyKeepsHue()
{
    auto w = shown(QSize(200, 150));
    w->setColor(hsv(123, 100, 100));
    // Just inside the hue corner the fill shows the hue: the triangle has not turned.
    const QPointF hueCorner = placementFor(w.get(), 123).corners[0];
    const QPoint nearHueCorner((hueCorner + (center(w.get()) - hueCorner) * 0.15).toPoint());
    for (const QColor &grey : { QColor(128, 128, 128), QColor(Qt::black), QColor(Qt::white), hsv(-1, 0, 80) }) {
        w->setColor(grey);
        QCOMPARE(w->color(), grey);
        const QColor shownHue = render(w.get()).pixelColor(nearHueCorner);
        QVERIFY2(hueDistance(shownHue.hsvHue(), 123) <= 2, qPrintable(shownHue.name()));
    }
    // The hue is kept for the next step too.
    QTest::keyClick(w.get(), Qt::Key_Right);
    QCOMPARE(w->color().hsvHue(), 124);
}

void tst_QtColorTriangle::setColorRefusesInvalidColor()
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

void tst_QtColorTriangle::randomizedOperationsStayDefined()
{
    QRandomGenerator random(20261222);

    QtColorTriangle w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int round = 0; round < 150; ++round) {
        const QSize size(random.bounded(1, 320), random.bounded(1, 320));
        const int m = random.bounded(3) == 0 ? random.bounded(0, 40) : 0;
        w.setContentsMargins(m, m / 2, m / 3, m);
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        w.setColor(randomColor(random));

        // Real events at random places, then a paint.
        const QPoint pos(random.bounded(size.width()), random.bounded(size.height()));
        const QPoint to(random.bounded(size.width()), random.bounded(size.height()));
        press(&w, pos);
        QTest::mouseMove(&w, to);
        release(&w, to);
        QVERIFY(w.color().isValid());
        const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down };
        QTest::keyClick(&w, keys[random.bounded(4)], random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(w.color().isValid());
        if (round % 5 == 0)
            render(&w);
    }
}

QT_RAVLIN_TEST_MAIN(tst_QtColorTriangle)
#include "tst_qtcolortriangle.moc"
