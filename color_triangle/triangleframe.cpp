// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "triangleframe_p.h"

#include <QPainter>

namespace {

// Exactly the same point: QPointF's own comparison is fuzzy, and the fill of
// a corner a fraction of a pixel away differs.
bool same(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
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

const QPixmap &QtColorTriangleFrame::frame(const QImage &background, const FillState &fillState,
    const OverlayState &overlayState, const QPointF &origin, const Fill &fill, const Overlay &overlay,
    const std::function<QRect(const OverlayState &)> &selectorBounds)
{
    if (m_filled.isNull() || !(fillState == m_fillState)) {
        m_filled = background.copy();
        fill(&m_filled);
        m_fillState = fillState;
    }

    if (m_frameValid && m_frameFillState == fillState && overlayState == m_overlayState)
        return m_frame;

    // Only the selector moved or changed its pen: the frame is redrawn from
    // the filled image where the selector was and where it is now, with every
    // overlay drawn again over that area, in the same order as a full paint.
    const bool selectorOnly = m_frameValid && m_frameFillState == fillState
        && same(overlayState.hueMarker, m_overlayState.hueMarker)
        && overlayState.markerPenWidth == m_overlayState.markerPenWidth
        && overlayState.markerDiameter == m_overlayState.markerDiameter;
    if (selectorOnly) {
        const QRect changed = (selectorBounds(m_overlayState) | selectorBounds(overlayState))
                                  .translated(-origin.toPoint())
                                  .intersected(QRect(QPoint(0, 0), m_filled.size() / m_filled.devicePixelRatio()));
        QPainter painter(&m_frame);
        painter.setClipRect(changed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(changed, m_filled,
            QRectF(QPointF(changed.topLeft()) * m_filled.devicePixelRatio(),
                QSizeF(changed.size()) * m_filled.devicePixelRatio()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.translate(-origin);
        overlay(&painter);
    } else {
        m_frame = QPixmap::fromImage(m_filled);
        QPainter painter(&m_frame);
        painter.translate(-origin);
        overlay(&painter);
    }
    m_frameFillState = fillState;
    m_overlayState = overlayState;
    m_frameValid = true;
    return m_frame;
}
