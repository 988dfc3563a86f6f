// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYSTYLE_H
#define RAVLIN_GALLERY_GALLERYSTYLE_H

#include <QtWidgets/QProxyStyle>

// The application's style with a few touches that keep the gallery
// readable in every language and palette: push buttons and spin boxes leave
// room around their texts, and the frames of input fields keep their
// contrast in a dark palette as in a light one.
class GalleryStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps @p base, or the platform's own style when null; takes it over.
    explicit GalleryStyle(QStyle *base = nullptr);
    ~GalleryStyle() override;

    // The colour of an input field's frame in @p palette: between the
    // window colour and the text colour, so that it shows against both the
    // window around the field and the field itself, light or dark.
    static QColor frameColor(const QPalette &palette);

    // The room a push button leaves on each side of its label, at least.
    static int buttonPadding(const QFontMetrics &metrics);

    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
};

// Makes a GalleryStyle over the application's present style the
// application's style, once; later calls do nothing.
void useGalleryStyle();

#endif
