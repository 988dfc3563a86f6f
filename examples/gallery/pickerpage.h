// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_PICKERPAGE_H
#define RAVLIN_GALLERY_PICKERPAGE_H

#include "gallerypage.h"

#include <QtGui/QColor>

class ColorHistory;
class ColorModel;
class ColorSwatch;
class QLabel;

namespace RVL {
class QColorLuminancePicker;
class QColorPicker;
} // namespace RVL

// The hue/saturation field wired to the value scale, with a swatch of the
// complete colour, showing the gallery's current colour. A pick becomes an
// undo step of this page when the button is let go.
class PickerPage : public GalleryPage
{
    Q_OBJECT

public:
    explicit PickerPage(ColorModel *model, QWidget *parent = nullptr);
    ~PickerPage() override;

    // The complete colour, as HSV.
    QColor color() const;
    RVL::QColorPicker *field() const;
    RVL::QColorLuminancePicker *scale() const;
    ColorSwatch *swatch() const;
    QLabel *nameLabel() const;

private:
    void picked(int h, int s, int v);
    void showColor(const QColor &color);

    RVL::QColorPicker *m_field;
    RVL::QColorLuminancePicker *m_scale;
    ColorSwatch *m_swatch;
    QLabel *m_name;
    QLabel *m_hsv;
    ColorHistory *m_history;
    QColor m_color;
};

#endif
