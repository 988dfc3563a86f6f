// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// What a user sees of the triangle's cues, read from rendered pixels: the
// focus cue stands out from every hue of the ring in a light and a dark
// palette, and the outline parts the triangle from the window colour in a
// dark palette too.
#include "colorcontrast.h"
#include "testmain.h"
#include "trianglecheck.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtWidgets/QApplication>

#include <cmath>

using TriangleCheck::hsv;

namespace {

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2d, 0x30));
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xd9));
    return palette;
}

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    return palette;
}

// The widget's pixels at a ratio of 1, whatever the screen's.
QImage pixels(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image);
    return image;
}

// The point at @p radius from the centre of a 200 by 200 widget, in the
// direction of @p hue on the ring: 0 at the top, growing clockwise.
QPoint onRing(int hue, double radius)
{
    const double angle = hue * TriangleCheck::Pi / 180.0;
    return QPoint(int(std::floor(99.5 + radius * std::sin(angle))), int(std::floor(99.5 - radius * std::cos(angle))));
}

} // namespace

class tst_QtColorTriangleLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusCueStandsOutFromEveryHue_data();
    void focusCueStandsOutFromEveryHue();
    void outlinePartsTheTriangleFromTheWindow_data();
    void outlinePartsTheTriangleFromTheWindow();
};

void tst_QtColorTriangleLooks::focusCueStandsOutFromEveryHue_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("hue");
    for (int hue = 0; hue < 360; hue += 30) {
        QTest::addRow("light, hue %d", hue) << lightPalette() << hue;
        QTest::addRow("dark, hue %d", hue) << darkPalette() << hue;
    }
}

// Along the ray to a hue, the cue's circles lie on the ring's outer 4
// pixels (radius 99 about the middle of pixel 99, 99). One of them must
// stand out from the ring just inside, and the outer one from the window
// around the ring.
void tst_QtColorTriangleLooks::focusCueStandsOutFromEveryHue()
{
    QFETCH(QPalette, palette);
    QFETCH(int, hue);
    QtColorTriangle w;
    w.setPalette(palette);
    w.resize(200, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.setFocus();
    QTRY_VERIFY(w.hasFocus());
    const QImage image = pixels(&w);

    const QColor ring = image.pixelColor(onRing(hue, 90.5));
    const QColor outer = image.pixelColor(onRing(hue, 98.5));
    const QColor inner = image.pixelColor(onRing(hue, 96.5));
    const QString seen
        = QStringLiteral("ring %1, outer circle %2, inner circle %3").arg(ring.name(), outer.name(), inner.name());
    QVERIFY2(qMax(contrast(outer, ring), contrast(inner, ring)) >= 3.0, qPrintable(seen));
    QVERIFY2(contrast(outer, palette.color(QPalette::Window)) >= 3.0, qPrintable(seen));
}

void tst_QtColorTriangleLooks::outlinePartsTheTriangleFromTheWindow_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addRow("light") << lightPalette();
    QTest::addRow("dark") << darkPalette();
}

// With hue 0 the hue corner points up and the edge from the black to the
// white corner lies level below the centre. Coming up from the window
// colour inside the ring towards that edge, near either corner, the first
// pixels that differ from the window are the outline's.
void tst_QtColorTriangleLooks::outlinePartsTheTriangleFromTheWindow()
{
    QFETCH(QPalette, palette);
    QtColorTriangle w;
    w.setPalette(palette);
    w.resize(200, 200);
    w.setColor(hsv(0, 255, 255));
    const QImage image = pixels(&w);
    const QColor window = palette.color(QPalette::Window);

    for (const int x : { 99 - 45, 99 + 45 }) {
        double best = 1.0;
        int found = 0;
        for (int y = 99 + 60; y > 99 && found < 2; --y) {
            const QColor c = image.pixelColor(x, y);
            if (c == window)
                continue;
            ++found;
            best = qMax(best, contrast(c, window));
        }
        QVERIFY2(found > 0, qPrintable(QString::number(x)));
        QVERIFY2(best >= 2.0, qPrintable(QStringLiteral("column %1: contrast %2").arg(x).arg(best)));
    }
}

QT_RAVLIN_TEST_MAIN(tst_QtColorTriangleLooks)
#include "tst_qtcolortrianglelooks.moc"
