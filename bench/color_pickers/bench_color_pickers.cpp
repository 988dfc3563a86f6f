// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Costs of building the pickers' cached pixmaps, each a ratio to its
// baseline, filling an image of the same size with one colour, the two run
// alternately (alternation.h). Built as
// bench_color_pickers_ratio2 everything runs on a screen of pixel ratio 2,
// where the pixmaps and the baselines have twice the pixels in each direction.

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include "alternation.h"
#include "benchmain.h"
#include "ratioreporter.h"

#include <cstdio>
#include <utility>

namespace {

const QSize fieldSize(220, 200);
// A luminance picker 30 by 300 pixels has a gradient of 23 by 292.
const QSize scaleSize(30, 300);
const QSize gradientSize(scaleSize.width() - 7, scaleSize.height() - 8);

// An image of the given device-independent size at the screen's ratio.
QImage deviceImage(const QSize &size)
{
    const qreal ratio = benchPixelRatio();
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The baseline: an image of the size filled with one colour.
struct FillImage
{
    QSize size;
    bool operator()() const
    {
        QImage image = deviceImage(size);
        image.fill(qRgb(10, 200, 30));
        benchmark::DoNotOptimize(image.constBits());
        return true;
    }
};

// Construction builds the field's pixmap.
void BM_ColorPickerConstruct(benchmark::State &state)
{
    runAlternately(
        state,
        [] {
            RVL::QColorPicker picker(nullptr);
            benchmark::DoNotOptimize(&picker);
            return true;
        },
        FillImage { fieldSize });
}

// A paint that finds the gradient cached: the panel, the copy and the arrow.
void BM_LuminancePaintCached(benchmark::State &state)
{
    RVL::QColorLuminancePicker picker;
    picker.resize(scaleSize);
    QImage target = deviceImage(scaleSize);
    picker.render(&target);
    runAlternately(
        state,
        [&] {
            picker.render(&target);
            benchmark::DoNotOptimize(target.constBits());
            return true;
        },
        FillImage { gradientSize });
}

// The same paint after a change of colour, which rebuilds the gradient.
void BM_LuminancePaintRebuild(benchmark::State &state)
{
    RVL::QColorLuminancePicker picker;
    picker.resize(scaleSize);
    QImage target = deviceImage(scaleSize);
    int hue = 0;
    runAlternately(
        state,
        [&] {
            hue = (hue + 1) % 360;
            picker.setCol(hue, 200, 128);
            picker.render(&target);
            benchmark::DoNotOptimize(target.constBits());
            return true;
        },
        FillImage { gradientSize });
}

void registerAll()
{
    for (const auto &entry : { std::make_pair("BM_ColorPickerConstruct", &BM_ColorPickerConstruct),
             std::make_pair("BM_LuminancePaintCached", &BM_LuminancePaintCached),
             std::make_pair("BM_LuminancePaintRebuild", &BM_LuminancePaintRebuild) })
        alternatingRatio(benchmark::RegisterBenchmark(entry.first, entry.second))
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.05);
}

void printRatios(RatioReporter &reporter)
{
    std::printf("\nRatios to filling an image of the same size with one colour, sides alternated:\n");
    reporter.printRatio("hue/saturation field, construction / fill of the field", "BM_ColorPickerConstruct");
    reporter.printRatio("value scale, cached paint / fill of the gradient", "BM_LuminancePaintCached");
    reporter.printRatio("value scale, paint after a colour change / fill of the gradient", "BM_LuminancePaintRebuild");
}

} // namespace

QT_RAVLIN_WIDGET_BENCHMARK_MAIN(registerAll, printRatios)
