// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"

#include "trianglefill_p.h"
#include "trianglespan_p.h"

#include <QImage>
#include <QRandomGenerator>

#include <cmath>
#include <vector>

using TriangleFill::fillTriangle;

namespace {

constexpr QRgb Background = 0xff010203u;

QImage filledImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// Pixel by pixel, one addition per channel and pixel, truncated.
std::vector<QRgb> scalarSpan(const TriangleSpan::Span &span)
{
    std::vector<QRgb> pixels;
    double red = span.red, green = span.green, blue = span.blue;
    for (int i = 0; i < span.count; ++i) {
        pixels.push_back(qRgb(int(red), int(green), int(blue)));
        red += span.stepRed;
        green += span.stepGreen;
        blue += span.stepBlue;
    }
    return pixels;
}

// A span whose values stay within (-1, 256) over its whole length.
TriangleSpan::Span randomSpan(QRandomGenerator &random, QRgb *pixel, int count)
{
    auto channel = [&random, count](double &start, double &step) {
        const double from = random.bounded(255.99);
        const double to = random.bounded(255.99);
        start = from;
        step = count > 1 ? (to - from) / count : 0.0;
    };
    TriangleSpan::Span span { pixel, count, 0, 0, 0, 0, 0, 0 };
    channel(span.red, span.stepRed);
    channel(span.green, span.stepGreen);
    channel(span.blue, span.stepBlue);
    return span;
}

} // namespace

class tst_TriangleFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsHandWorkedTriangle();
    void clipsHandWorkedTriangleAtImageEdge();
    void fillSkipsFlatRowAndBottomRow();
    void fillRefusesUnsuitableInput();
    void fillBeyondPreallocatedRows();
    void spansMatchScalarPixels();
    void rowsFilledTogetherMatchScalarPixels_data();
    void rowsFilledTogetherMatchScalarPixels();
};

void tst_TriangleFill::fillsHandWorkedTriangle()
{
    // Hue corner (2, 0) in red, black (0, 4), white (4, 4). The left edge runs
    // x 2, 1.5, 1, 0.5 with red 255, 191.25, 127.5, 63.75; the right edge x 2,
    // 2.5, 3, 3.5 with (255, 0, 0) to (255, 191.25, 191.25). Row 0 has no width,
    // row 4 is the bottom corner's and stays unfilled; every row steps each
    // channel by 63.75 per pixel.
    QImage image = filledImage(5, 5);
    fillTriangle(&image, QPointF(2, 0), QPointF(0, 4), QPointF(4, 4), QColor(255, 0, 0));

    QImage expected = filledImage(5, 5);
    expected.setPixel(1, 1, qRgb(191, 0, 0));
    expected.setPixel(1, 2, qRgb(127, 0, 0));
    expected.setPixel(2, 2, qRgb(191, 63, 63));
    expected.setPixel(0, 3, qRgb(63, 0, 0));
    expected.setPixel(1, 3, qRgb(127, 63, 63));
    expected.setPixel(2, 3, qRgb(191, 127, 127));
    QCOMPARE(image, expected);
}

void tst_TriangleFill::clipsHandWorkedTriangleAtImageEdge()
{
    // The triangle above moved two pixels left, into a 3 by 3 image: of its
    // pixels only (2, 2), now (0, 2), is inside, with the colour it had.
    QImage image = filledImage(3, 3);
    fillTriangle(&image, QPointF(0, 0), QPointF(-2, 4), QPointF(2, 4), QColor(255, 0, 0));

    QImage expected = filledImage(3, 3);
    expected.setPixel(0, 2, qRgb(191, 63, 63));
    QCOMPARE(image, expected);
}

void tst_TriangleFill::fillSkipsFlatRowAndBottomRow()
{
    QImage image(40, 40, QImage::Format_RGB32);
    const QRgb background = qRgb(10, 200, 30);
    image.fill(background);

    // The top corner sits on row 2 exactly: both edges start at x 20 there, so
    // the row has zero width. The bottom corner's row 30 is never filled.
    fillTriangle(&image, QPointF(20, 2), QPointF(4, 25.5), QPointF(34, 30.25), QColor(255, 0, 0));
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

void tst_TriangleFill::fillRefusesUnsuitableInput()
{
    const QPointF a(5, 1), b(1, 9), c(9, 9);
    fillTriangle(nullptr, a, b, c, Qt::red);
    QImage null;
    fillTriangle(&null, a, b, c, Qt::red);
    QVERIFY(null.isNull());

    // Formats of another pixel layout, narrower or just as wide, are left alone.
    for (QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGBA8888, QImage::Format_Indexed8 }) {
        QImage other(10, 10, format);
        other.fill(0);
        const QImage before = other;
        fillTriangle(&other, a, b, c, Qt::red);
        QCOMPARE(other, before);
    }
    // The premultiplied format takes the same opaque words.
    QImage premultiplied(10, 10, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(Qt::transparent);
    fillTriangle(&premultiplied, a, b, c, Qt::red);
    QCOMPARE(qAlpha(premultiplied.pixel(5, 5)), 255);
    QCOMPARE(qAlpha(premultiplied.pixel(0, 0)), 0);

    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QImage untouched = image;
    const double nan = std::nan("");
    fillTriangle(&image, QPointF(nan, 1), b, c, Qt::red);
    fillTriangle(&image, a, QPointF(1, HUGE_VAL), c, Qt::red);
    QCOMPARE(image, untouched);

    // Corners far outside the image: only the covered pixels are written, and
    // the huge row range costs no time.
    fillTriangle(&image, QPointF(5, -1e9), QPointF(-1e9, 1e9), QPointF(1e9, 1e9), Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QVERIFY(image.pixel(x, y) != qRgb(0, 0, 255));
}

void tst_TriangleFill::fillBeyondPreallocatedRows()
{
    QImage image(60, 2600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    fillTriangle(&image, QPointF(30, 10), QPointF(0, 2500), QPointF(59, 2500), Qt::red);
    QVERIFY(image.pixelColor(30, 5) == QColor(Qt::blue));
    QVERIFY(image.pixelColor(30, 2499) != QColor(Qt::blue));
    QVERIFY(image.pixelColor(30, 2500) == QColor(Qt::blue));
    // Half way down the long edges the colour is half way too.
    const QColor middle = image.pixelColor(30, 1255);
    QVERIFY2(middle.red() > 170 && middle.red() < 215 && middle.green() > 45 && middle.green() < 85,
        qPrintable(middle.name()));
}

void tst_TriangleFill::spansMatchScalarPixels()
{
    QRandomGenerator random(15);
    for (int count = 0; count <= 37; ++count) {
        for (int round = 0; round < 20; ++round) {
            // One guard word after the span shows that nothing beyond it is written.
            std::vector<QRgb> row(count + 1, Background);
            const TriangleSpan::Span span = randomSpan(random, row.data(), count);
            TriangleSpan::fill(span);
            std::vector<QRgb> expected = scalarSpan(span);
            expected.push_back(Background);
            QCOMPARE(row, expected);
        }
    }
}

void tst_TriangleFill::rowsFilledTogetherMatchScalarPixels_data()
{
    QTest::addColumn<int>("rows");
    QTest::addRow("two rows") << 2;
    QTest::addRow("four rows") << 4;
    // On a processor with AVX the row above took the AVX lanes.
    QTest::addRow("four rows, SSE2 only") << 5;
}

void tst_TriangleFill::rowsFilledTogetherMatchScalarPixels()
{
    QFETCH(int, rows);
    QRandomGenerator random(16);
    for (int round = 0; round < 400; ++round) {
        const int count = std::min(rows, 4);
        std::vector<std::vector<QRgb>> pixels(4);
        TriangleSpan::Span spans[4] {};
        for (int i = 0; i < count; ++i) {
            // Mostly lengths close to each other, as neighbouring rows of a
            // triangle are, sometimes far apart.
            const int length = round % 4 == 0 ? random.bounded(30) : 20 + random.bounded(6);
            pixels[size_t(i)].assign(size_t(length) + 1, Background);
            spans[i] = randomSpan(random, pixels[size_t(i)].data(), length);
        }
        if (rows == 2)
            TriangleSpan::fillPair(spans[0], spans[1]);
        else if (rows == 4)
            TriangleSpan::fillQuad(spans);
        else
            TriangleSpan::fillQuadSse2(spans);
        for (int i = 0; i < count; ++i) {
            std::vector<QRgb> expected = scalarSpan(spans[i]);
            expected.push_back(Background);
            QCOMPARE(pixels[size_t(i)], expected);
        }
    }
}

QT_RAVLIN_TEST_MAIN(tst_TriangleFill)
#include "tst_trianglefill.moc"
