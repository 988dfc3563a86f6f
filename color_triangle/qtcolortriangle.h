// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTCOLORTRIANGLE_H
#define QT_RAVLIN_GUI_QTCOLORTRIANGLE_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <memory>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QResizeEvent;
class QtColorTriangleFrame;

/**
 * A colour picker: a hue ring with an equilateral triangle inside it whose
 * corners carry the pure hue, black and white. The triangle turns with the hue;
 * a point inside it stands for a saturation/value pair of that hue.
 *
 * A left press or drag on the ring turns the hue, one inside the ring picks a
 * point of the triangle (points outside the triangle are moved onto its
 * border). The arrow keys step the hue (Left, Right), the value (Up, Down) and,
 * with Shift held, the saturation (Up, Down). Other keys are taken without
 * effect and do not reach the parent widget; Tab and Backtab still move the
 * focus.
 *
 * With the keyboard focus the widget draws two circles over the outer edge of
 * the ring, the outer one in the palette's window text colour and the inner
 * one in its window colour, so that the cue stands out from every hue in light
 * and dark palettes alike; without the focus that edge shows as usual. The
 * triangle's outline is drawn in the window text colour at half opacity.
 *
 * The figure is laid out in the contents rectangle: contents margins set by the
 * application shrink and move the ring, the triangle and both markers together.
 * The ring image, with the palette's window colour around it, is drawn again
 * after a resize, a change of palette, style or focus, and a change of the
 * screen's device pixel ratio, at that ratio; all sizes, positions and mouse
 * positions are in device-independent pixels. Any size paints, down to an
 * empty contents rectangle, where nothing is drawn.
 *
 * Screen readers see a colour chooser named "Colour triangle" whose
 * description (and value text) is the colour, such as "#3d99cc, hue 200°,
 * saturation 70%, value 80%", and are told of every change.
 */
class QT_RAVLIN_GUI_EXPORT QtColorTriangle : public QWidget
{
    Q_OBJECT

public:
    /** Creates the widget with the colour hue 76, saturation 184, value 206 (an HSV colour). */
    explicit QtColorTriangle(QWidget *parent = nullptr);
    ~QtColorTriangle() override;

    /** @return 100 by 100. */
    QSize sizeHint() const override;
    /**
     * @return @p w: the figure is square. The default size policy does not ask
     * for height-for-width; set one that does to have layouts use this.
     */
    int heightForWidth(int w) const override;

    /**
     * Measures the ring and places the triangle again from the current contents
     * rectangle and schedules a repaint. The cached ring image is kept.
     */
    void polish();

    /**
     * @return the selected colour in the colour model (QColor::spec()) it was
     * stored with: as given to setColor(), RGB after a press inside the
     * triangle, HSV after a drag inside the triangle or a hue change on the
     * ring.
     */
    QColor color() const;

Q_SIGNALS:
    /** Emitted after the selected colour changed, with the new colour. */
    void colorChanged(const QColor &col);

public Q_SLOTS:
    /**
     * Selects @p col, stored unchanged (colour model included), and turns the
     * triangle to its hue. A colour without hue (grey, black, white) keeps the
     * previous hue. A colour equal to the current one (QColor equality, which
     * compares the colour model too) changes nothing and emits nothing;
     * otherwise colorChanged() is emitted once. An invalid colour is refused
     * with a warning and changes nothing.
     */
    void setColor(const QColor &col);

protected:
    /**
     * A left press on the ring turns the hue and starts a hue drag; one inside
     * the ring picks the nearest point of the triangle (an RGB colour) and
     * starts a triangle drag. Other buttons are ignored.
     */
    void mousePressEvent(QMouseEvent *event) override;
    /** Releasing the left button ends the drag. */
    void mouseReleaseEvent(QMouseEvent *event) override;
    /**
     * With the left button held, follows the drag: on the ring it turns the
     * hue, otherwise it picks in the triangle and keeps the current hue.
     */
    void mouseMoveEvent(QMouseEvent *event) override;
    /** Steps the colour with the arrow keys; takes every other key without effect. */
    void keyPressEvent(QKeyEvent *event) override;
    /** Draws the ring, the triangle, its outline and the two markers. */
    void paintEvent(QPaintEvent *event) override;
    /** Lays the figure out again in the new contents rectangle and redraws the ring image at the next paint. */
    void resizeEvent(QResizeEvent *event) override;
    /** Shows the focus circle around the ring. */
    void focusInEvent(QFocusEvent *event) override;
    /** Takes the focus circle away again. */
    void focusOutEvent(QFocusEvent *event) override;
    /** Redraws the ring image after a change of palette or style, so the new colours show at once. */
    void changeEvent(QEvent *event) override;

    /**
     * Fills the triangle @p a, @p b, @p c into @p image with colours interpolated
     * linearly between the corners: @p a carries @p color, @p b black and @p c
     * white. Rows are filled from the top corner's row down to the row above
     * the bottom corner's; pixels outside the image are skipped. Does nothing
     * when @p image is null or empty, when its format is not
     * QImage::Format_RGB32, QImage::Format_ARGB32 or
     * QImage::Format_ARGB32_Premultiplied, or when a corner is not finite.
     */
    void drawTrigon(QImage *image, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color);

private:
    struct ColorChannels
    {
        double red;
        double green;
        double blue;
    };

    struct Vertex
    {
        ColorChannels channels;
        QPointF position;
    };

    enum DragMode { NoDrag = 0, DraggingHue = 1, DraggingTriangle = 2 };

    void genBackground();
    void drawOverlays(QPainter *painter, const QColor &hueColor) const;

    double angleAt(const QPointF &pos, const QRect &rect) const;
    double radiusAt(const QPointF &pos, const QRect &rect) const;
    QColor colorFromPoint(const QPointF &p) const;
    QPointF pointFromColor(const QColor &col) const;
    QPointF movePointToTriangle(double x, double y, const Vertex &a, const Vertex &b, const Vertex &c) const;

    QImage backgroundCache;
    double vertexAngles[3];
    QPointF vertexPoints[3];
    QPointF hueMarkerCenter;
    QColor currentColor;
    int currentHue;
    bool backgroundDirty;
    int markerPenWidth;
    int markerDiameter;
    int ringRadius;
    QPointF selectorCenter;
    DragMode dragMode;
    // What the last paint drew, kept for the next one.
    std::unique_ptr<QtColorTriangleFrame> paintedFrame;
};

#endif
