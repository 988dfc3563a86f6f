// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_TRIANGLEFRAME_P_H
#define QT_RAVLIN_GUI_TRIANGLEFRAME_P_H

// The colour triangle's paint, kept between paints: the finished frame (the
// ring image with the triangle filled in and the outline and markers drawn
// over it), and, for moves of the selector, the ring with the triangle alone.
// The ring never depends on the hue: a paint that changes nothing draws the
// frame; a change of hue (the triangle turns) puts the ring back only where
// the last triangle and markers were and draws the new ones; a move of the
// selector alone (saturation or value) redraws the frame only where the
// selector was and is. Internal: not exported, not installed.

#include <QColor>
#include <QImage>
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

    // The parts of the frame that a paint draws over the ring: the fill
    // with the outline, the hue marker and the selector.
    struct Drawn
    {
        QRect parts[3];
    };

    using Fill = std::function<void(QImage *)>;
    using Overlay = std::function<void(QPainter *)>;
    using Bounds = std::function<Drawn(const FillState &, const OverlayState &)>;

    // The frame for these states. fill fills the triangle into an image that
    // holds background there; overlay draws the outline and markers in widget
    // coordinates (the painter is already shifted by -origin). drawnBounds
    // gives the areas, in widget coordinates, that the fill, the outline and
    // the markers of the states cover, antialiasing included; selectorBounds
    // the area that the selector covers.
    const QImage &frame(const QImage &background, const FillState &fillState, const OverlayState &overlayState,
        const QPointF &origin, const Fill &fill, const Overlay &overlay, const Bounds &drawnBounds,
        const std::function<QRect(const OverlayState &)> &selectorBounds);

private:
    // The area in device-independent pixels of the image, clipped to it.
    QRect inImage(const QRect &widgetArea, const QPointF &origin, const QImage &image) const;
    const QImage &filledFor(const QImage &background, const FillState &fillState, const Fill &fill);

    QImage m_filled;
    FillState m_fillState;
    QImage m_frame;
    FillState m_frameFillState;
    OverlayState m_overlayState;
    // Where the frame differs from the background, in image coordinates.
    Drawn m_drawn;
    bool m_frameValid = false;
};

#endif
