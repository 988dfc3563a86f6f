// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"
#include "trianglecheck.h"

#include "huering_p.h"

#include <QImage>

#include <cmath>

using namespace TriangleCheck;
using HueRing::renderHueRing;

class tst_HueRing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringShowsHueAtItsAngle_data();
    void ringShowsHueAtItsAngle();
    void ringEdgesAreShaded();
    void backgroundAroundAndInsideTheRing();
    void emptySizeGivesNullImage();
};

void tst_HueRing::ringShowsHueAtItsAngle_data()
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
    QTest::addRow("up-right") << QPoint(99 + 64, 99 - 64) << 45;
}

void tst_HueRing::ringShowsHueAtItsAngle()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, hue);

    const QImage image = renderHueRing(QSize(200, 200), 99, QColor(239, 239, 239));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(200, 200));
    const QColor got = image.pixelColor(pixel);
    QVERIFY2(hueDistance(got.hsvHue(), hue) <= 4, qPrintable(got.name()));
    QVERIFY(got.hsvSaturation() > 200);
    QVERIFY(got.value() > 200);
}

void tst_HueRing::ringEdgesAreShaded()
{
    const QImage image = renderHueRing(QSize(800, 800), 399, QColor(239, 239, 239));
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

void tst_HueRing::backgroundAroundAndInsideTheRing()
{
    const QColor window(200, 10, 20);
    // A ring smaller than the image: the corners and the inside keep the colour.
    const QImage image = renderHueRing(QSize(150, 120), 59, window);
    QCOMPARE(image.pixelColor(0, 0), window);
    QCOMPARE(image.pixelColor(149, 119), window);
    QCOMPARE(image.pixelColor(74, 59), window); // the centre
    QCOMPARE(image.pixelColor(74 + 30, 59), window); // well inside the inner edge (47)
}

void tst_HueRing::emptySizeGivesNullImage()
{
    QVERIFY(renderHueRing(QSize(0, 0), 0, Qt::white).isNull());
    QVERIFY(renderHueRing(QSize(0, 40), 0, Qt::white).isNull());
    QVERIFY(renderHueRing(QSize(-5, 10), 0, Qt::white).isNull());
}

QT_RAVLIN_TEST_MAIN(tst_HueRing)
#include "tst_huering.moc"
