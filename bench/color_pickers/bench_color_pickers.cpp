// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Costs of building the pickers' cached pixmaps, each next to its baseline:
// filling an image of the same size with one colour. Built as
// bench_color_pickers_ratio2 everything runs on a screen of pixel ratio 2,
// where the pixmaps and the baselines have twice the pixels in each direction.

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include "benchmain.h"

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

void fillImage(benchmark::State &state, const QSize &size)
{
    for (auto _ : state) {
        QImage image = deviceImage(size);
        image.fill(qRgb(10, 200, 30));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Baseline_FillField(benchmark::State &state)
{
    fillImage(state, fieldSize);
}
BENCHMARK(BM_Baseline_FillField);

void BM_ColorPicker_Construct(benchmark::State &state)
{
    for (auto _ : state) {
        RVL::QColorPicker picker(nullptr);
        benchmark::DoNotOptimize(&picker);
    }
}
BENCHMARK(BM_ColorPicker_Construct);

void BM_Baseline_FillGradient(benchmark::State &state)
{
    fillImage(state, gradientSize);
}
BENCHMARK(BM_Baseline_FillGradient);

// A paint that finds the gradient cached: the panel, the copy and the arrow.
void BM_LuminancePicker_PaintCached(benchmark::State &state)
{
    RVL::QColorLuminancePicker picker;
    picker.resize(scaleSize);
    QImage target = deviceImage(scaleSize);
    picker.render(&target);
    for (auto _ : state) {
        picker.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_LuminancePicker_PaintCached);

// The same paint after a change of colour, which rebuilds the gradient.
void BM_LuminancePicker_PaintRebuild(benchmark::State &state)
{
    RVL::QColorLuminancePicker picker;
    picker.resize(scaleSize);
    QImage target = deviceImage(scaleSize);
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 1) % 360;
        picker.setCol(hue, 200, 128);
        picker.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_LuminancePicker_PaintRebuild);

} // namespace

QT_RAVLIN_WIDGET_BENCHMARK_MAIN()
