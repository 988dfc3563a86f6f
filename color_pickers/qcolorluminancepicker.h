// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QCOLORLUMINANCEPICKER_H
#define QT_RAVLIN_GUI_QCOLORLUMINANCEPICKER_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QtWidgets/QWidget>

class QPixmap;

namespace RVL {

/**
 * A vertical scale that picks the value (brightness) for a hue and saturation.
 *
 * Inside a sunken panel, 3 pixels from the top and the bottom, it shows a
 * gradient of the current hue and saturation from value 255 at y = 4 down to
 * value 0 at y = height() - 5; a filled arrow in the 5 pixel wide strip at the
 * right edge points at the current value. Pressing or dragging the mouse
 * selects the value under the pointer, clamped to 0 to 255, and reports the
 * colour through newHsv().
 *
 * The widget keeps QWidget's size hint and size policy: give it its size. It
 * needs a height of at least 10 pixels for a scale of one step or more; a
 * lower widget acts as a scale of one step, so that a press at or above
 * y = 4 selects 255 and a press below selects 0, and shows as much of the
 * panel and the gradient as fits.
 *
 * The scale takes the keyboard focus by Tab and by click and then draws its
 * panel in the palette's highlight colour. Up and Down raise and lower the
 * value by 1, by 10 with Shift held, Page Up and Page Down by 10, Home and End
 * select 255 and 0. A key reports through newHsv() as a click at the new
 * value would, once, and not at all when the value stays the same; other keys
 * go to the parent widget.
 *
 * The gradient is drawn at the device pixel ratio of the screen the widget is
 * on (rebuilt when that changes); sizes, positions and the mapping between
 * them and values are all in device-independent pixels.
 *
 * Screen readers see a slider named "Value" from 0 to 255 whose description
 * is the whole colour shown, such as "#3d99cc, hue 200°, saturation 70%,
 * value 80%", and are told of every change of either.
 *
 * Connect QColorPicker::newCol() to setCol(int, int) and listen to newHsv()
 * alone: every pick in either widget then ends in one newHsv().
 */
class QT_RAVLIN_GUI_EXPORT QColorLuminancePicker : public QWidget
{
    Q_OBJECT

public:
    /** Creates the scale for hue 100, saturation 100, value 100. Nothing is emitted. */
    explicit QColorLuminancePicker(QWidget *parent = nullptr);
    ~QColorLuminancePicker() override;

    /** @return the hue shown, as last given to setCol(). */
    int shownHue() const;
    /** @return the saturation shown, as last given to setCol(). */
    int shownSaturation() const;
    /** @return the selected value, as picked or as last given to setCol(). */
    int selectedValue() const;

    /**
     * Picks the value @p v as a click on the scale would: clamped to 0 to 255,
     * then, unless it is the value already selected, repainted and reported
     * through newHsv().
     */
    void selectValue(int v);

public Q_SLOTS:
    /**
     * Shows hue @p h, saturation @p s and value @p v without emitting newHsv().
     * The arguments are stored unchecked; callers pass a hue of 0 to 359 and a
     * saturation and value of 0 to 255. A value above 255 or below 0 puts the
     * arrow at or beyond the top or bottom end of the scale, out of sight when
     * far enough. Other hues and saturations show as QColor::setHsv()
     * makes them: hues from 360 up wrap around, hue -1 is grey, and what it
     * refuses (with a warning) shows black.
     */
    void setCol(int h, int s, int v);

    /**
     * Shows hue @p h and saturation @p s, keeps the current value unless it is
     * 0, which becomes 255, and emits newHsv() with the colour now shown,
     * always, also when nothing changed. The arguments are stored unchecked, as
     * with setCol(int, int, int).
     */
    void setCol(int h, int s);

Q_SIGNALS:
    /**
     * Emitted with the colour now shown when the user changes the value, by
     * mouse or key, and after every call of setCol(int, int).
     */
    void newHsv(int h, int s, int v);

protected:
    /**
     * Picks the value at the pointer's height, with any button, clamped to 0 to
     * 255, and emits newHsv(), unless the pointer is at the current value.
     */
    void mousePressEvent(QMouseEvent *event) override;
    /** The same as mousePressEvent() while a button is held. */
    void mouseMoveEvent(QMouseEvent *event) override;
    /** Moves the value with the keys: Up/Down by one, Page Up/Down or Shift by ten, Home/End to 255 and 0. */
    void keyPressEvent(QKeyEvent *event) override;
    /** Draws the value scale of the current hue and saturation and the arrow at the current value. */
    void paintEvent(QPaintEvent *event) override;

private:
    void setVal(int v);
    int y2val(int y);
    int val2y(int v);

    int val;
    int hue;
    int sat;
    QPixmap *pix;
};

} // namespace RVL

#endif
