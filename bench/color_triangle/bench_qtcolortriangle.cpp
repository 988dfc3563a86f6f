// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Cost of painting the colour triangle against the work no paint can avoid:
// one copy of the cached background, one conversion to a pixmap and one
// pixmap draw, all at the same size. Read the figures as ratios of
// BM_Paint to BM_Baseline at the same size; BM_BaselineWithOverlay adds the
// paint's antialiased outline and circles to the baseline, and
// BM_BackgroundRebuild is the paint right after a resize, when the ring is
// drawn again.
//
// The argument is the widget's size in device-independent pixels. Built as
// bench_color_triangle_ratio2 everything runs on a screen of pixel ratio 2:
// the widget paints twice as many pixels in each direction, and so do the
// baselines, which copy and draw images of the widget's size in device pixels.

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <cmath>
#include <utility>

namespace {

QColor benchColor()
{
    QColor c;
    c.setHsv(200, 180, 200, 255);
    return c;
}

// An image of n by n device-independent pixels at the screen's ratio.
QImage deviceImage(int n)
{
    const qreal ratio = benchPixelRatio();
    QImage image(QSize(n, n) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// A shown triangle of n by n with its background already cached.
class ShownTriangle
{
public:
    explicit ShownTriangle(int n)
    {
        triangle.setColor(benchColor());
        triangle.resize(n, n);
        triangle.show();
        QApplication::processEvents();
        target = deviceImage(n);
        paint();
    }

    void paint() { triangle.render(&target, QPoint(), QRegion(), QWidget::DrawChildren); }

    QtColorTriangle triangle;
    QImage target;
};

void BM_Baseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    QImage background = deviceImage(n);
    background.fill(QColor(239, 239, 239));
    QImage target = deviceImage(n);
    for (auto _ : state) {
        QImage copy = background.copy();
        const QPixmap pixmap = QPixmap::fromImage(std::move(copy));
        QPainter painter(&target);
        painter.drawPixmap(0, 0, pixmap);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The baseline plus the five antialiased drawings every paint makes (three
// outline lines, two circles) with the widget's own pens and sizes: the floor
// for a paint that fills the triangle for free.
void BM_BaselineWithOverlay(benchmark::State &state)
{
    const int n = int(state.range(0));
    QImage background = deviceImage(n);
    background.fill(QColor(239, 239, 239));
    QImage target = deviceImage(n);

    const int radius = (n - 1) / 2;
    const QPointF center(radius, radius);
    const double cornerRadius = radius - radius / 5.0;
    const double hueAngle = 160 * 6.283185307179586 / 360 + 1.5707963267948966;
    QPointF corners[3];
    for (int i = 0; i < 3; ++i) {
        const double a = hueAngle + i * 2.0943951023931953;
        corners[i] = QPointF(center.x() + std::cos(a) * cornerRadius, center.y() - std::sin(a) * cornerRadius);
    }
    const double markerRadius = radius - radius / 10.0;
    const QPointF marker(
        center.x() + std::cos(hueAngle) * markerRadius, center.y() - std::sin(hueAngle) * markerRadius);
    const int penWidth = int(radius / 50.0);
    const int diameter = int(radius / 12.5);

    for (auto _ : state) {
        QImage copy = background.copy();
        QPixmap pixmap = QPixmap::fromImage(std::move(copy));
        {
            QPainter overlay(&pixmap);
            overlay.setRenderHint(QPainter::Antialiasing);
            overlay.setPen(QPen(QBrush(QColor(0, 0, 0, 128)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            overlay.drawLine(QLineF(corners[0], corners[1]));
            overlay.drawLine(QLineF(corners[1], corners[2]));
            overlay.drawLine(QLineF(corners[2], corners[0]));
            overlay.setPen(QPen(QBrush(Qt::white), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            overlay.drawEllipse(int(marker.x() - diameter * 0.5), int(marker.y() - diameter * 0.5), diameter, diameter);
            overlay.drawEllipse(
                QRectF(center.x() - diameter * 0.5, center.y() - diameter * 0.5, diameter + 0.5, diameter + 0.5));
        }
        QPainter painter(&target);
        painter.drawPixmap(0, 0, pixmap);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The triangle fill alone, through the protected call a subclass may make.
class FillingTriangle : public QtColorTriangle
{
public:
    using QtColorTriangle::drawTrigon;
};

// In device pixels: the widget fills the image of its size at the ratio.
void BM_TriangleFill(benchmark::State &state)
{
    const int n = int(state.range(0) * benchPixelRatio());
    QImage image(n, n, QImage::Format_RGB32);
    image.fill(QColor(239, 239, 239));
    const int radius = (n - 1) / 2;
    const double cornerRadius = radius - radius / 5.0;
    const double hueAngle = 160 * 6.283185307179586 / 360 + 1.5707963267948966;
    QPointF corners[3];
    for (int i = 0; i < 3; ++i) {
        const double a = hueAngle + i * 2.0943951023931953;
        corners[i] = QPointF(radius + std::cos(a) * cornerRadius, radius - std::sin(a) * cornerRadius);
    }
    QColor hue;
    hue.setHsv(200, 255, 255, 255);
    FillingTriangle triangle;
    for (auto _ : state) {
        triangle.drawTrigon(&image, corners[0], corners[1], corners[2], hue);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Paint(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    for (auto _ : state) {
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

void BM_PaintAfterColorChange(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    int hue = 0;
    for (auto _ : state) {
        QColor c;
        c.setHsv(hue, 180, 200, 255);
        hue = (hue + 7) % 360;
        shown.triangle.setColor(c);
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

void BM_BackgroundRebuild(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    const QSize size = shown.triangle.size();
    for (auto _ : state) {
        // A resize event marks the background dirty; the paint rebuilds it.
        QResizeEvent resize(size, size);
        QApplication::sendEvent(&shown.triangle, &resize);
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

} // namespace

BENCHMARK(BM_Baseline)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineWithOverlay)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriangleFill)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAfterColorChange)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundRebuild)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

QT_RAVLIN_WIDGET_BENCHMARK_MAIN()
