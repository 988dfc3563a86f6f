// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_COLORSWATCH_H
#define RAVLIN_GALLERY_COLORSWATCH_H

#include <QtGui/QColor>
#include <QtWidgets/QFrame>

// A framed patch of one colour.
class ColorSwatch : public QFrame
{
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    ~ColorSwatch() override;

    QColor color() const;
    void setColor(const QColor &color);

    QSize sizeHint() const override;

    // A small square icon of the colour, for lists.
    static QPixmap pixmap(const QColor &color, int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

#endif
