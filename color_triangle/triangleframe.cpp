// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "triangleframe_p.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Exactly the same point: QPointF's own comparison is fuzzy, and the fill of
// a corner a fraction of a pixel away differs.
bool same(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// The device pixels of an area given in the image's device-independent ones.
QRect devicePixels(const QRect &area, const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio).toAlignedRect()
        & image.rect();
}

// The device rows of a triangle given in widget coordinates: the columns
// that lie well inside it, so that its fill writes every one of them whatever
// the rounding of its edge walk, and the columns that its fill and outline
// can touch at all.
class TriangleRows
{
public:
    TriangleRows(const QPointF corners[3], const QPointF &origin, qreal ratio)
        : m_reach(3.0 * ratio)
    {
        // Each edge from its upper to its lower end, with its slope, so that
        // a row costs no division.
        for (int i = 0; i < 3; ++i) {
            QPointF a = (corners[i] - origin) * ratio;
            QPointF b = (corners[(i + 1) % 3] - origin) * ratio;
            if (a.y() > b.y())
                std::swap(a, b);
            Edge &edge = m_edges[i];
            edge.top = a.y();
            edge.bottom = b.y();
            edge.x = a.x();
            edge.endX = b.x();
            edge.slope = b.y() > a.y() ? (b.x() - a.x()) / (b.y() - a.y()) : 0.0;
        }
    }

    // [first, end) of the columns that the fill and the antialiased outline
    // can touch in rows y to endY - 1; empty when none.
    void extent(int y, int endY, int *first, int *end) const
    {
        // The triangle's part within a band wider than the rows by the
        // outline's reach: where its edges, cut to the band, lie.
        const double top = y - m_reach;
        const double bottom = endY + m_reach;
        double low = 0;
        double high = 0;
        bool found = false;
        for (const Edge &edge : m_edges) {
            if (edge.bottom < top || edge.top > bottom)
                continue;
            const double x0 = edge.at(std::max(top, edge.top), false);
            const double x1 = edge.at(std::min(bottom, edge.bottom), true);
            low = found ? std::min({ low, x0, x1 }) : std::min(x0, x1);
            high = found ? std::max({ high, x0, x1 }) : std::max(x0, x1);
            found = true;
        }
        *first = *end = 0;
        if (found && low > -1e9 && high < 1e9) {
            *first = int(std::floor(low - m_reach));
            *end = int(std::ceil(high + m_reach)) + 1;
        }
    }

    // [first, end) of the columns well inside in every one of rows y to
    // endY - 1; empty when there are none.
    void columns(int y, int endY, int *first, int *end) const
    {
        // Across a band a little wider than the rows: the left edge is
        // convex and the right one concave, so their worst is at the ends.
        double left0 = 0, right0 = 0, left1 = 0, right1 = 0;
        *first = *end = 0;
        if (!chord(y - 1.0, &left0, &right0) || !chord(endY + 1.0, &left1, &right1))
            return;
        const double left = std::ceil(std::max(left0, left1)) + Margin;
        const double right = std::floor(std::min(right0, right1)) - Margin;
        if (left < right && left > -1e9 && right < 1e9) {
            *first = int(left);
            *end = int(right);
        }
    }

private:
    static constexpr double Margin = 2.0;

    struct Edge
    {
        double top = 0;
        double bottom = 0;
        double x = 0;
        double endX = 0;
        double slope = 0;
        // The edge's x at height y within its rows; a flat edge gives the
        // end asked for.
        double at(double y, bool lowerEnd) const
        {
            if (bottom == top)
                return lowerEnd ? endX : x;
            return x + slope * (y - top);
        }
    };

    // Where the line at height y crosses the triangle.
    bool chord(double y, double *left, double *right) const
    {
        double low = 0;
        double high = 0;
        bool found = false;
        for (const Edge &edge : m_edges) {
            if (y < edge.top || y > edge.bottom || edge.top == edge.bottom)
                continue;
            const double x = edge.at(y, false);
            low = found ? std::min(low, x) : x;
            high = found ? std::max(high, x) : x;
            found = true;
        }
        *left = low;
        *right = high;
        return found;
    }

    double m_reach;
    Edge m_edges[3];
};

// Copies the area (device-independent pixels) of from into to, row by row,
// except what lies well inside the triangle to be filled next, and, given a
// triangle drawn last, only what that one can have touched: both images are
// the same size and format.
void copyArea(
    QImage *to, const QImage &from, const QRect &area, const TriangleRows &skipped, const TriangleRows *drawn = nullptr)
{
    const QRect pixels = devicePixels(area, from);
    if (pixels.isEmpty())
        return;
    const int bytesPerPixel = from.depth() / 8;
    const qsizetype toStride = to->bytesPerLine();
    const qsizetype fromStride = from.bytesPerLine();
    uchar *const toBits = to->bits();
    const uchar *const fromBits = from.constBits();
    auto copy = [&](int y, int x0, int x1) {
        if (x0 < x1)
            std::memcpy(toBits + y * toStride + x0 * bytesPerPixel, fromBits + y * fromStride + x0 * bytesPerPixel,
                size_t(x1 - x0) * size_t(bytesPerPixel));
    };
    // The columns are worked out for a few rows at a time: a little more is
    // copied where an edge is steep, far less is computed.
    constexpr int rowsAtOnce = 8;
    for (int y = pixels.top(); y <= pixels.bottom(); y += rowsAtOnce) {
        const int endY = std::min(y + rowsAtOnce, pixels.bottom() + 1);
        int left = pixels.left();
        int right = pixels.right() + 1;
        if (drawn) {
            int touchedFirst = 0;
            int touchedEnd = 0;
            drawn->extent(y, endY, &touchedFirst, &touchedEnd);
            left = std::max(left, touchedFirst);
            right = std::min(right, touchedEnd);
            if (left >= right)
                continue;
        }
        int first = 0;
        int end = 0;
        skipped.columns(y, endY, &first, &end);
        first = qBound(left, first, right);
        end = qBound(first, end, right);
        for (int row = y; row < endY; ++row) {
            copy(row, left, first);
            copy(row, end, right);
        }
    }
}

} // namespace

bool QtColorTriangleFrame::FillState::operator==(const FillState &other) const
{
    return backgroundKey == other.backgroundKey && hue == other.hue && same(corners[0], other.corners[0])
        && same(corners[1], other.corners[1]) && same(corners[2], other.corners[2]);
}

bool QtColorTriangleFrame::OverlayState::operator==(const OverlayState &other) const
{
    return same(hueMarker, other.hueMarker) && same(selector, other.selector) && selectorColor == other.selectorColor
        && markerPenWidth == other.markerPenWidth && markerDiameter == other.markerDiameter;
}

QRect QtColorTriangleFrame::inImage(const QRect &widgetArea, const QPointF &origin, const QImage &image) const
{
    return widgetArea.translated(-origin.toPoint())
        .intersected(QRect(QPoint(0, 0), image.size() / image.devicePixelRatio()));
}

const QImage &QtColorTriangleFrame::filledFor(const QImage &background, const FillState &fillState, const Fill &fill)
{
    if (m_filled.isNull() || !(fillState == m_fillState)) {
        m_filled = background.copy();
        fill(&m_filled);
        m_fillState = fillState;
    }
    return m_filled;
}

const QImage &QtColorTriangleFrame::frame(const QImage &background, const FillState &fillState,
    const OverlayState &overlayState, const QPointF &origin, const Fill &fill, const Overlay &overlay,
    const Bounds &drawnBounds, const std::function<QRect(const OverlayState &)> &selectorBounds)
{
    if (m_frameValid && m_frameFillState == fillState && overlayState == m_overlayState)
        return m_frame;

    Drawn drawn = drawnBounds(fillState, overlayState);
    for (QRect &part : drawn.parts)
        part = inImage(part, origin, background);
    const bool sameBackground = m_frameValid && m_frameFillState.backgroundKey == fillState.backgroundKey
        && m_frame.size() == background.size() && m_frame.format() == background.format();

    // Only the selector moved or changed its pen: the frame is redrawn from
    // the filled image where the selector was and where it is now, with every
    // overlay drawn again over that area, in the same order as a full paint.
    const bool selectorOnly = sameBackground && m_frameFillState == fillState
        && same(overlayState.hueMarker, m_overlayState.hueMarker)
        && overlayState.markerPenWidth == m_overlayState.markerPenWidth
        && overlayState.markerDiameter == m_overlayState.markerDiameter;
    if (selectorOnly) {
        const QImage &filled = filledFor(background, fillState, fill);
        const QRect changed = inImage(selectorBounds(m_overlayState) | selectorBounds(overlayState), origin, filled);
        QPainter painter(&m_frame);
        painter.setClipRect(changed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(changed, filled,
            QRectF(QPointF(changed.topLeft()) * filled.devicePixelRatio(),
                QSizeF(changed.size()) * filled.devicePixelRatio()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.translate(-origin);
        overlay(&painter);
    } else if (sameBackground) {
        // The triangle turned (or the markers moved with it): the ring comes
        // back where the last triangle and markers were, but for what the new
        // fill covers anyway, and the new ones are drawn over it. Elsewhere
        // the frame holds the ring already.
        const qreal ratio = background.devicePixelRatio();
        const TriangleRows filledNext(fillState.corners, origin, ratio);
        const TriangleRows filledLast(m_frameFillState.corners, origin, ratio);
        copyArea(&m_frame, background, m_drawn.parts[0], filledNext, &filledLast);
        copyArea(&m_frame, background, m_drawn.parts[1], filledNext);
        copyArea(&m_frame, background, m_drawn.parts[2], filledNext);
        fill(&m_frame);
        QPainter painter(&m_frame);
        painter.translate(-origin);
        overlay(&painter);
    } else {
        if (!m_filled.isNull() && fillState == m_fillState) {
            m_frame = m_filled.copy();
        } else {
            m_frame = background.copy();
            fill(&m_frame);
        }
        QPainter painter(&m_frame);
        painter.translate(-origin);
        overlay(&painter);
    }
    m_frameFillState = fillState;
    m_overlayState = overlayState;
    m_drawn = drawn;
    m_frameValid = true;
    return m_frame;
}
