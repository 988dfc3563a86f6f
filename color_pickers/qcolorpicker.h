// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QCOLORPICKER_H
#define QT_RAVLIN_GUI_QCOLORPICKER_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QtWidgets/QFrame>

class QKeyEvent;
class QPixmap;
class QPoint;

namespace RVL {

/**
 * A fixed-size field of 220 by 200 pixels that picks a hue and a saturation.
 *
 * Hue runs horizontally, from 359 at the left edge down to 0 at the right edge;
 * saturation runs vertically, from 255 along the top down to 0 along the
 * bottom. Every colour of the field has the value (brightness) 200. The
 * selection is marked with a black crosshair.
 *
 * Pressing a mouse button on the field, or dragging with a button held (also
 * beyond the field's edges), selects the hue and saturation under the pointer,
 * clamped to the ranges above, and emits newCol() every time, also when the
 * selection stays the same. Mouse positions are taken relative to
 * contentsRect(), so a frame set by the application moves the field with it.
 *
 * The picker takes the keyboard focus by Tab and by click and then shows a
 * frame in the palette's highlight colour along the field's edge. The arrow
 * keys move the crosshair by one unit of hue (Left, Right) or saturation (Up,
 * Down), ten with Shift held; Page Up and Page Down move it by ten units of
 * saturation, Home and End to the left end (hue 359) and the right end (hue
 * 0) of its row. Each of these keys emits newCol() once, as a click at the new
 * place would, also when the crosshair already stands at the end; other keys
 * go to the parent widget.
 *
 * The field is drawn at the device pixel ratio of the screen the widget is on
 * (rebuilt when that changes); sizes, positions and the mapping between them
 * and colours are all in device-independent pixels.
 *
 * Screen readers see a colour chooser named "Hue and saturation" whose
 * description is the selection as the field shows it, such as "#3d99cc, hue
 * 200°, saturation 70%", and are told of every change.
 *
 * Connect newCol() to QColorLuminancePicker::setCol(int, int) to complete the
 * pick with a value.
 */
class QT_RAVLIN_GUI_EXPORT QColorPicker : public QFrame
{
    Q_OBJECT

public:
    /**
     * Creates the picker with the selection hue 150, saturation 255. The size
     * policy is fixed in both directions. Nothing is emitted.
     */
    explicit QColorPicker(QWidget *parent);
    ~QColorPicker() override;

    /** The value (brightness) of every colour of the field. */
    static constexpr int fieldValue = 200;

    /** @return the selected hue, 0 to 359. */
    int selectedHue() const;
    /** @return the selected saturation, 0 to 255. */
    int selectedSaturation() const;

public Q_SLOTS:
    /**
     * Moves the selection to hue @p h and saturation @p s without emitting
     * newCol(). Hues outside 0 to 359 and saturations outside 0 to 255 are
     * clamped to the nearest end. A call that leaves the selection as it is
     * repaints nothing; otherwise only the areas of the old and the new
     * crosshair are repainted, at once.
     */
    void setCol(int h, int s);

Q_SIGNALS:
    /**
     * Emitted after every mouse press on the widget, every mouse move
     * delivered to it and every key that moves the crosshair, with the
     * selected hue (0 to 359) and saturation (0 to 255).
     */
    void newCol(int h, int s);

protected:
    /** @return the field's 220 by 200 pixels plus the frame on every side. */
    QSize sizeHint() const override;
    /** Selects the hue and saturation under the pointer, with any button, and emits newCol(). */
    void mousePressEvent(QMouseEvent *event) override;
    /** The same as mousePressEvent() while a button is held. */
    void mouseMoveEvent(QMouseEvent *event) override;
    /** Moves the crosshair with the arrow keys (Shift or Page Up/Down: by ten; Home/End: to the ends). */
    void keyPressEvent(QKeyEvent *event) override;
    /** Draws the frame, the field and the crosshair. */
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int gradientWidth = 220;
    static constexpr int gradientHeight = 200;

    QPoint colPt();
    int huePt(const QPoint &pt);
    int satPt(const QPoint &pt);
    void setCol(const QPoint &pt);

    int hue;
    int sat;
    QPixmap *pix;
};

} // namespace RVL

#endif
