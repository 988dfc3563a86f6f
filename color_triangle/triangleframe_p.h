// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_TRIANGLEFRAME_P_H
#define QT_RAVLIN_GUI_TRIANGLEFRAME_P_H

// The colour triangle's paint, kept between paints: the ring image with the
// triangle filled in (which depends on the ring image, the hue and the
// corners only), and the finished frame with the outline and markers drawn
// over it. A paint that changes nothing draws the frame; a move of the
// selector alone (saturation or value) redraws the frame only where the
// selector was and is. Internal: not exported, not installed.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>

#include <functional>

class QtColorTriangleFrame
{
public:
    // What the fill depends on: the ring image (its cache key stands for its
    // size, ratio, palette and focus), the hue and the corners.
    struct FillState
    {
        qint64 backgroundKey = 0;
        int hue = -1;
        QPointF corners[3];
        bool operator==(const FillState &other) const;
    };

    // What the outline and markers depend on besides the fill.
    struct OverlayState
    {
        QPointF hueMarker;
        QPointF selector;
        QRgb selectorColor = 0;
        int markerPenWidth = 0;
        int markerDiameter = 0;
        bool operator==(const OverlayState &other) const;
    };

    using Fill = std::function<void(QImage *)>;
    using Overlay = std::function<void(QPainter *)>;

    // The frame for these states. fill fills the triangle into a copy of
    // background; overlay draws the outline and markers in widget
    // coordinates (the painter is already shifted by -origin). selectorBounds
    // is the area, in widget coordinates, that the selector of a state covers.
    const QPixmap &frame(const QImage &background, const FillState &fillState, const OverlayState &overlayState,
        const QPointF &origin, const Fill &fill, const Overlay &overlay,
        const std::function<QRect(const OverlayState &)> &selectorBounds);

private:
    QImage m_filled;
    FillState m_fillState;
    QPixmap m_frame;
    FillState m_frameFillState;
    OverlayState m_overlayState;
    bool m_frameValid = false;
};

#endif
