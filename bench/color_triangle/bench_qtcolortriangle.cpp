// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Cost of painting the colour triangle against the work no paint can avoid
// ("its unavoidable copies"): one copy of a background of the widget's size,
// one conversion to a pixmap and one pixmap draw. Every figure is a ratio
// whose two sides run alternately (alternation.h):
// - a repaint that changes nothing (an exposure), the target <= 1.5x;
// - a drag in the triangle, which changes saturation or value only, with the
//   repaint that follows it, the target <= 2x;
// - for information: the baseline plus the five antialiased drawings of every
//   paint, the triangle fill alone, a repaint after a change of hue and the
//   first paint after a resize, which draws the ring again.
//
// The argument is the widget's size in device-independent pixels. Built as
// bench_color_triangle_ratio2 everything runs on a screen of pixel ratio 2:
// the widget paints twice as many pixels in each direction, and so do the
// baselines, which copy and draw images of the widget's size in device pixels.

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <benchmark/benchmark.h>

#include "alternation.h"
#include "benchmain.h"
#include "ratioreporter.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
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

// The unavoidable copies of one paint, at the widget's size.
class Baseline
{
public:
    explicit Baseline(int n)
        : background(deviceImage(n))
        , target(deviceImage(n))
    {
        background.fill(QColor(239, 239, 239));
    }

    bool operator()()
    {
        QImage copy = background.copy();
        const QPixmap pixmap = QPixmap::fromImage(std::move(copy));
        QPainter painter(&target);
        painter.drawPixmap(0, 0, pixmap);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        return true;
    }

    QImage background;
    QImage target;
};

// The baseline plus the five antialiased drawings every paint makes (three
// outline lines, two circles) with the widget's own pens and sizes.
class BaselineWithOverlay : public Baseline
{
public:
    explicit BaselineWithOverlay(int n)
        : Baseline(n)
    {
        const int radius = (n - 1) / 2;
        const QPointF center(radius, radius);
        const double cornerRadius = radius - radius / 5.0;
        const double hueAngle = 160 * 6.283185307179586 / 360 + 1.5707963267948966;
        for (int i = 0; i < 3; ++i) {
            const double a = hueAngle + i * 2.0943951023931953;
            corners[i] = QPointF(center.x() + std::cos(a) * cornerRadius, center.y() - std::sin(a) * cornerRadius);
        }
        const double markerRadius = radius - radius / 10.0;
        marker
            = QPointF(center.x() + std::cos(hueAngle) * markerRadius, center.y() - std::sin(hueAngle) * markerRadius);
        selector = center;
        penWidth = int(radius / 50.0);
        diameter = int(radius / 12.5);
    }

    bool operator()()
    {
        QImage copy = background.copy();
        if (filled)
            filled(&copy);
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
                QRectF(selector.x() - diameter * 0.5, selector.y() - diameter * 0.5, diameter + 0.5, diameter + 0.5));
        }
        QPainter painter(&target);
        painter.drawPixmap(0, 0, pixmap);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        return true;
    }

    QPointF corners[3];
    QPointF marker;
    QPointF selector;
    int penWidth = 0;
    int diameter = 0;
    // Fills the triangle into the copy before the drawings, when set.
    std::function<void(QImage *)> filled;
};

// The triangle fill alone, through the protected call a subclass may make.
class FillingTriangle : public QtColorTriangle
{
public:
    using QtColorTriangle::drawTrigon;
};

// A shown triangle of n by n, painted once, so that its ring is drawn.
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

    bool paint()
    {
        triangle.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
        return true;
    }

    void mouse(QEvent::Type type, const QPointF &at)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, triangle.mapToGlobal(at.toPoint()), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&triangle, &event);
    }

    FillingTriangle triangle;
    QImage target;
};

// The work no paint after a change of hue can skip, made of the same calls
// from scratch: the copies, the triangle filled into the copy, and the
// outline and markers.
class BaselineWithTriangle : public BaselineWithOverlay
{
public:
    explicit BaselineWithTriangle(int n)
        : BaselineWithOverlay(n)
    {
        const qreal ratio = benchPixelRatio();
        QColor hue;
        hue.setHsv(160, 255, 255, 255);
        filled = [this, ratio, hue](QImage *image) {
            triangle.drawTrigon(image, corners[0] * ratio, corners[1] * ratio, corners[2] * ratio, hue);
        };
    }

    FillingTriangle triangle;
};

void BM_Exposure(benchmark::State &state)
{
    const int n = int(state.range(0));
    ShownTriangle shown(n);
    Baseline baseline(n);
    runAlternately(
        state, [&] { return shown.paint(); }, baseline);
}

// Moves the selector to and fro along a line inside the triangle, around its
// centre, with the left button held: saturation and value change, the hue
// stays.
void BM_DragSaturationValue(benchmark::State &state)
{
    const int n = int(state.range(0));
    ShownTriangle shown(n);
    Baseline baseline(n);
    const QPointF center(n / 2.0, n / 2.0);
    const double reach = n / 10.0;
    shown.mouse(QEvent::MouseButtonPress, center);
    shown.mouse(QEvent::MouseMove, center + QPointF(reach, reach / 2));
    int step = 0;
    // The press picks an RGB colour; from the first move on the hue is the widget's own.
    const int hue = shown.triangle.color().hsvHue();
    runAlternately(
        state,
        [&] {
            step = (step + 1) % 16;
            const double offset = reach * (step < 8 ? step - 4 : 12 - step) / 4.0;
            shown.mouse(QEvent::MouseMove, center + QPointF(offset, offset / 2));
            return shown.paint();
        },
        baseline);
    shown.mouse(QEvent::MouseButtonRelease, center);
    if (shown.triangle.color().hsvHue() != hue)
        state.SkipWithError("the drag changed the hue");
}

void BM_OverlayBaseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    BaselineWithOverlay overlay(n);
    Baseline baseline(n);
    runAlternately(state, overlay, baseline);
}

// In device pixels: the widget fills the image of its size at the ratio.
void BM_TriangleFill(benchmark::State &state)
{
    const int n = int(state.range(0));
    Baseline baseline(n);
    QImage image = baseline.background.copy();
    const int pixels = int(n * benchPixelRatio());
    const int radius = (pixels - 1) / 2;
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
    runAlternately(
        state,
        [&] {
            triangle.drawTrigon(&image, corners[0], corners[1], corners[2], hue);
            benchmark::DoNotOptimize(image.constBits());
            return true;
        },
        baseline);
}

void BM_HueChange(benchmark::State &state)
{
    const int n = int(state.range(0));
    ShownTriangle shown(n);
    Baseline baseline(n);
    int hue = 0;
    runAlternately(
        state,
        [&] {
            QColor c;
            c.setHsv(hue, 180, 200, 255);
            hue = (hue + 7) % 360;
            shown.triangle.setColor(c);
            return shown.paint();
        },
        baseline);
}

// The same hue change against the work it cannot skip (BaselineWithTriangle).
void BM_HueChangeAgainstRedraw(benchmark::State &state)
{
    const int n = int(state.range(0));
    ShownTriangle shown(n);
    BaselineWithTriangle redraw(n);
    int hue = 0;
    runAlternately(
        state,
        [&] {
            QColor c;
            c.setHsv(hue, 180, 200, 255);
            hue = (hue + 7) % 360;
            shown.triangle.setColor(c);
            return shown.paint();
        },
        redraw);
}

void BM_Resize(benchmark::State &state)
{
    const int n = int(state.range(0));
    ShownTriangle shown(n);
    Baseline baseline(n);
    const QSize size = shown.triangle.size();
    runAlternately(
        state,
        [&] {
            // A resize event marks the background dirty; the paint rebuilds it.
            QResizeEvent resize(size, size);
            QApplication::sendEvent(&shown.triangle, &resize);
            return shown.paint();
        },
        baseline);
}

void registerAll()
{
    for (const auto &entry : { std::make_pair("BM_Exposure", &BM_Exposure),
             std::make_pair("BM_DragSaturationValue", &BM_DragSaturationValue),
             std::make_pair("BM_OverlayBaseline", &BM_OverlayBaseline),
             std::make_pair("BM_TriangleFill", &BM_TriangleFill), std::make_pair("BM_HueChange", &BM_HueChange),
             std::make_pair("BM_HueChangeAgainstRedraw", &BM_HueChangeAgainstRedraw),
             std::make_pair("BM_Resize", &BM_Resize) }) {
        alternatingRatio(benchmark::RegisterBenchmark(entry.first, entry.second)->Arg(200)->Arg(800))
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.05);
    }
}

void printRatios(RatioReporter &reporter)
{
    std::printf("\nRatios to the unavoidable copies (copy, pixmap, draw) of the same size, sides alternated:\n");
    for (const char *size : { "200", "800" }) {
        const std::string px = std::string(" ") + size + " px";
        reporter.printRatio(
            ("repaint, same colour," + px).c_str(), std::string("BM_Exposure/") + size, "(target <= 1.5x)");
        reporter.printRatio(("drag changing saturation/value + repaint," + px).c_str(),
            std::string("BM_DragSaturationValue/") + size, "(target <= 2x)");
        reporter.printRatio(
            ("copies + outline and markers," + px).c_str(), std::string("BM_OverlayBaseline/") + size, "");
        reporter.printRatio(("triangle fill alone," + px).c_str(), std::string("BM_TriangleFill/") + size, "");
        reporter.printRatio(
            ("hue change + repaint / copies," + px).c_str(), std::string("BM_HueChange/") + size, "(target <= 2.0x)");
        reporter.printRatio(("hue change + repaint / copies + fill + outline and markers," + px).c_str(),
            std::string("BM_HueChangeAgainstRedraw/") + size, "(what a turn cannot skip)");
        reporter.printRatio(("resize + repaint (ring drawn)," + px).c_str(), std::string("BM_Resize/") + size, "");
    }
}

} // namespace

QT_RAVLIN_WIDGET_BENCHMARK_MAIN(registerAll, printRatios)
