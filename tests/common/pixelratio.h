// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_PIXELRATIO_H
#define QT_RAVLIN_TESTS_PIXELRATIO_H

// Helpers of the render tests that run once at a device pixel ratio of 1 and
// once at 2 (QT_SCALE_FACTOR=2).

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace PixelRatio {

// The scale factor the run asks Qt for (QT_SCALE_FACTOR), 0 for none.
inline qreal requestedScale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// A digest of the visible pixels only (no row padding, no ratio), so that two
// renders compare equal exactly when every pixel does.
inline QByteArray pixelDigest(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QByteArray size = QByteArray::number(rgb.width()) + 'x' + QByteArray::number(rgb.height());
    hash.addData(size);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArray::fromRawData(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 4));
    return hash.result().toHex();
}

// With QT_RAVLIN_PIXEL_DUMP set to a folder, writes the image there as
// <name>.png (to look at) and <name>.ppm (to compare pixels with a script), so
// that a render can be reviewed before its digest is recorded.
inline void dumpForReview(const QString &name, const QImage &image)
{
    const QString folder = qEnvironmentVariable("QT_RAVLIN_PIXEL_DUMP");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    image.save(folder + QLatin1Char('/') + file + QStringLiteral(".png"));
    image.save(folder + QLatin1Char('/') + file + QStringLiteral(".ppm"));
}

// The widget as painted, in device pixels.
inline QImage devicePixels(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many of the pixel pairs (2k, 2k + 1) of a run of pixels differ: none
// when the run was scaled up from half the resolution.
inline int differingPairs(const QVector<QRgb> &run)
{
    int count = 0;
    for (int i = 0; i + 1 < run.size(); i += 2) {
        if (run.at(i) != run.at(i + 1))
            ++count;
    }
    return count;
}

} // namespace PixelRatio

// The ratio-2 functions skip on a screen of another ratio, unless the run
// asked for ratio 2: then a ratio that did not take effect is a failure, not
// a test that passes without looking at a single device pixel.
#define QT_RAVLIN_REQUIRE_RATIO_2(ratio)                                                                               \
    do {                                                                                                               \
        const qreal actualRatio = (ratio);                                                                             \
        if (actualRatio != 2.0) {                                                                                      \
            if (PixelRatio::requestedScale() == 2.0)                                                                   \
                QFAIL(qPrintable(QStringLiteral("QT_SCALE_FACTOR=2 gave a pixel ratio of %1").arg(actualRatio)));      \
            QSKIP("the screen's pixel ratio is not 2");                                                                \
        }                                                                                                              \
    } while (false)

#endif
