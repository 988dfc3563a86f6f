// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerystyle.h"

#include "gallerypalette.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

namespace {

// How far the frame colour goes from the window colour towards the text.
const qreal FrameShare = 0.3;
// Fusion darkens the window colour by this factor for its frames.
const int FusionOutlineFactor = 140;

QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
        from.greenF() + (to.greenF() - from.greenF()) * share, from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace

GalleryStyle::GalleryStyle(QStyle *base)
    : QProxyStyle(base)
{
}

GalleryStyle::~GalleryStyle() = default;

QColor GalleryStyle::frameColor(const QPalette &palette)
{
    return mixed(palette.color(QPalette::Window), palette.color(QPalette::WindowText), FrameShare);
}

int GalleryStyle::buttonPadding(const QFontMetrics &metrics)
{
    return metrics.averageCharWidth();
}

QSize GalleryStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_PushButton) {
        // Styles add a few pixels to the label's width, which longer German
        // and French labels fill up to the button's edges.
        const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
        result.setWidth(qMax(result.width(), size.width() + 2 * (buttonPadding(option->fontMetrics) + frame)));
    } else if (type == CT_SpinBox) {
        // Spin boxes measure their longest text to the pixel, which leaves
        // a French or German one touching the arrows.
        result.rwidth() += buttonPadding(option->fontMetrics);
    }
    return result;
}

// Fusion draws these frames in the window colour darkened, which in a dark
// palette is as dark as the window and the field: it is handed a window
// colour from which it derives the frame colour instead. Other styles draw
// their frames from the palette's roles as they are.
void GalleryStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if ((element == PE_FrameLineEdit || element == PE_Frame) && baseStyle()->inherits("QFusionStyle")) {
        QStyleOption copy(*option);
        copy.palette.setColor(QPalette::Window, frameColor(option->palette).lighter(FusionOutlineFactor));
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void GalleryStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    if (control == CC_SpinBox && baseStyle()->inherits("QFusionStyle")) {
        if (const auto *spinBox = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            QStyleOptionSpinBox copy(*spinBox);
            copy.palette.setColor(QPalette::Window, frameColor(option->palette).lighter(FusionOutlineFactor));
            QProxyStyle::drawComplexControl(control, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void useGalleryStyle()
{
    if (qobject_cast<GalleryStyle *>(QApplication::style()))
        return;
    // The style named on the command line (-style) or by the platform.
    QApplication::setStyle(new GalleryStyle(QStyleFactory::create(QApplication::style()->objectName())));
    // The desktop's palette as it is, but for placeholders that read well.
    QPalette palette = QApplication::palette();
    makePlaceholdersReadable(palette);
    QApplication::setPalette(palette);
}
