// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_TRIANGLEPAGE_H
#define RAVLIN_GALLERY_TRIANGLEPAGE_H

#include "gallerypage.h"

#include <QtGui/QColor>

class ColorHistory;
class ColorModel;
class ColorSwatch;
class QLabel;
class QLineEdit;
class QtColorTriangle;
class StatusMessage;

// The colour triangle with a swatch, the colour's name and a field to type a
// colour into, showing the gallery's current colour. A colour becomes an undo
// step of this page when the user settles on it here: at the end of a drag,
// after an arrow key, or when a typed colour is entered.
class TrianglePage : public GalleryPage
{
    Q_OBJECT

public:
    explicit TrianglePage(ColorModel *model, QWidget *parent = nullptr);
    ~TrianglePage() override;

    QColor color() const;
    QtColorTriangle *triangle() const;
    ColorSwatch *swatch() const;
    QLabel *nameLabel() const;
    QLineEdit *colorField() const;

private:
    void showColor(const QColor &color);
    void takeTypedColor();

    QtColorTriangle *m_triangle;
    ColorSwatch *m_swatch;
    QLabel *m_name;
    QLineEdit *m_field;
    StatusMessage *m_hint;
    ColorHistory *m_history;
};

#endif
