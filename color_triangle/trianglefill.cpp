// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "trianglefill_p.h"

#include "colortrianglegeometry_p.h"
#include "trianglespan_p.h"

#include <QColor>
#include <QImage>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

using ColorTriangleGeometry::ColorChannels;
using ColorTriangleGeometry::Vertex;

namespace TriangleFill {

namespace {

// Rows the edge tables of one fill hold without touching the heap.
constexpr int PreallocatedRows = 2000;

bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Keeps a span's end colour where every value between the two ends truncates
// to 0..255 (rounding of the walk stays far below half a unit); anything else
// (NaN included) is clamped first.
inline double spanEnd(double value)
{
    if (value >= -0.5 && value <= 255.5)
        return value;
    return value > 255.5 ? 255.0 : 0.0;
}

} // namespace

void fillTriangle(QImage *image, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color)
{
    // Pixels are written as 0xAARRGGBB words, the layout of these formats only.
    if (!image || image->isNull())
        return;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return;
    if (!isFinite(a) || !isFinite(b) || !isFinite(c))
        return;

    Vertex top { ColorTriangleGeometry::hueChannels(color), a };
    Vertex middle { { 0.0, 0.0, 0.0 }, b };
    Vertex bottom { { 255.0, 255.0, 255.0 }, c };
    ColorTriangleGeometry::sortByY(top, middle, bottom);
    const bool middleLeft = middle.position.x() < top.position.x();

    const int imageWidth = image->width();
    const int imageHeight = image->height();

    // The tables are indexed by image row. Rows below the image are never
    // filled, so the tables end at the image's last row.
    const int rows = int(std::max(0.0, std::min(std::floor(bottom.position.y() + 1.0), double(imageHeight))));
    QVarLengthArray<double, PreallocatedRows> leftX(rows);
    QVarLengthArray<double, PreallocatedRows> rightX(rows);
    QVarLengthArray<ColorChannels, PreallocatedRows> leftColor(rows);
    QVarLengthArray<ColorChannels, PreallocatedRows> rightColor(rows);

    // Walks an edge from its upper end down, one addition per value and row.
    auto walkEdge = [rows](const Vertex &upperEnd, const Vertex &lowerEnd, double *xs, ColorChannels *colors) {
        const double firstRow = std::floor(upperEnd.position.y());
        const double endRow = std::min(std::floor(lowerEnd.position.y()), double(rows));
        const double startRow = std::max(firstRow, 0.0);
        if (!(startRow < endRow))
            return;
        const double dy = lowerEnd.position.y() - upperEnd.position.y();
        double stepX = 0.0;
        ColorChannels step { 0.0, 0.0, 0.0 };
        if (dy != 0.0) {
            stepX = (lowerEnd.position.x() - upperEnd.position.x()) / dy;
            step.red = (lowerEnd.channels.red - upperEnd.channels.red) / dy;
            step.green = (lowerEnd.channels.green - upperEnd.channels.green) / dy;
            step.blue = (lowerEnd.channels.blue - upperEnd.channels.blue) / dy;
        }
        double x = upperEnd.position.x();
        ColorChannels current = upperEnd.channels;
        if (startRow > firstRow) {
            // Rows above the image are skipped in one go.
            const double skipped = startRow - firstRow;
            x += skipped * stepX;
            current.red += skipped * step.red;
            current.green += skipped * step.green;
            current.blue += skipped * step.blue;
        }
        for (int y = int(startRow), end = int(endRow); y < end; ++y) {
            xs[y] = x;
            colors[y] = current;
            x += stepX;
            current.red += step.red;
            current.green += step.green;
            current.blue += step.blue;
        }
    };

    double *longX = middleLeft ? rightX.data() : leftX.data();
    ColorChannels *longColor = middleLeft ? rightColor.data() : leftColor.data();
    double *shortX = middleLeft ? leftX.data() : rightX.data();
    ColorChannels *shortColor = middleLeft ? leftColor.data() : rightColor.data();
    walkEdge(top, bottom, longX, longColor);
    walkEdge(top, middle, shortX, shortColor);
    walkEdge(middle, bottom, shortX, shortColor);

    // Detached once here, so the row pointers stay valid while rows wait for
    // their pair.
    uchar *const bits = image->bits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    TriangleSpan::Span pending[4] {};
    int havePending = 0;

    // The bottom corner's own row is left unfilled.
    const int firstRow = int(std::max(0.0, std::min(std::floor(top.position.y()), double(rows))));
    const int endRow = int(std::max(0.0, std::min(std::floor(bottom.position.y()), double(rows))));
    for (int y = firstRow; y < endRow; ++y) {
        const double xl = leftX[y];
        const double xr = rightX[y];
        const double width = xr - xl;
        if (width == 0.0)
            continue;
        const ColorChannels cl { spanEnd(leftColor[y].red), spanEnd(leftColor[y].green), spanEnd(leftColor[y].blue) };
        const ColorChannels cr { spanEnd(rightColor[y].red), spanEnd(rightColor[y].green),
            spanEnd(rightColor[y].blue) };

        const double firstColumn = std::floor(xl);
        const double startColumn = std::max(firstColumn, 0.0);
        const double endColumn = std::min(std::floor(xr), double(imageWidth));
        if (!(startColumn < endColumn))
            continue;

        TriangleSpan::Span span { nullptr, 0, cl.red, cl.green, cl.blue, (cr.red - cl.red) / width,
            (cr.green - cl.green) / width, (cr.blue - cl.blue) / width };
        if (startColumn > firstColumn) {
            // Columns left of the image are skipped in one go.
            const double skipped = startColumn - firstColumn;
            span.red += skipped * span.stepRed;
            span.green += skipped * span.stepGreen;
            span.blue += skipped * span.stepBlue;
        }
        span.pixel = reinterpret_cast<QRgb *>(bits + y * bytesPerLine) + int(startColumn);
        span.count = int(endColumn) - int(startColumn);

        // Rows go out four at a time, filled side by side.
        pending[havePending++] = span;
        if (havePending == 4) {
            TriangleSpan::fillQuad(pending);
            havePending = 0;
        }
    }
    if (havePending >= 2)
        TriangleSpan::fillPair(pending[0], pending[1]);
    if (havePending % 2 == 1)
        TriangleSpan::fill(pending[havePending - 1]);
}

} // namespace TriangleFill
