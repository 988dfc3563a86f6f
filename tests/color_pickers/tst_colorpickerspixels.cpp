// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "pixelratio.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtGui/QWindow>

using namespace PixelRatio;
using RVL::QColorLuminancePicker;
using RVL::QColorPicker;

namespace {

// A hue/saturation field as a test draws it.
struct FieldScene
{
    const char *name;
    int frameStyle;
    int lineWidth;
    int hue; // -1: the selection a new picker starts with
    int sat;
    QByteArray digestAtRatio1;
};

// A luminance scale as a test draws it; colour set without a signal.
struct ScaleScene
{
    const char *name;
    QSize size;
    int hue; // -1: the colour a new picker starts with
    int sat;
    int val;
    QByteArray digestAtRatio1;
};

// Digests of these scenes as the widgets painted them before they painted at
// the screen's pixel ratio; at ratio 1 every pixel must stay as it was. Taken
// with Qt 5.15; Qt 6.4 paints every pixel alike.
const FieldScene fieldScenes[] = {
    { "new field", QFrame::NoFrame, 0, -1, 0, "7dde4f1940c39536fdb8219954d4170bb687d7d4" },
    { "box frame 3", QFrame::Box | QFrame::Plain, 3, 0, 0, "1401a1cd94e31dd359228f4107d96ca8e28441ab" },
    { "sunken panel 2", QFrame::Panel | QFrame::Sunken, 2, 200, 100, "24d50121a587af8eb4367019ff3d7aa5f953942a" },
    { "top left", QFrame::NoFrame, 0, 359, 255, "b58fa8e553a0f025a2dd8270fff07c516aede8ca" },
};

const ScaleScene scaleScenes[] = {
    { "new scale", QSize(30, 100), -1, 0, 0, "acc9fddaab6db8f8743c14813ffd5c51eb96368f" },
    { "green 40x200", QSize(40, 200), 120, 255, 128, "aaba95ebc79094e8baaa84643f17028634ded55a" },
    { "arrow above", QSize(30, 100), 0, 255, 300, "17f30826e1ddff550749a036da43c110c6f65b4d" },
    { "narrow 6x30", QSize(6, 30), 10, 20, 30, "7da9e697cf434897be635e811800b3457d6cad9f" },
    { "low 30x9", QSize(30, 9), 200, 200, 200, "dd25d1480f4d4749af447c9376be7dee23e7b3cd" },
    { "tall 25x420", QSize(25, 420), 300, 90, 0, "94199422417c202d9d44e4838b7043596c9a5ad0" },
};

// Whether the digests were taken with this Qt.
bool canCompareWithReference()
{
    return (QT_VERSION_MAJOR == 5 && QT_VERSION_MINOR == 15) || (QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4);
}

qreal screenRatio()
{
    QWidget probe;
    return probe.devicePixelRatioF();
}

// The colour of field point (x, y) as ratio 1 paints it.
QRgb fieldColorAt(int x, int y)
{
    QColor c;
    c.setHsv(360 - (x * 360) / 219, 255 - (y * 255) / 199, 200, 255);
    return c.rgb();
}

} // namespace

class tst_ColorPickersPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldAtRatio1RendersAsBefore_data();
    void fieldAtRatio1RendersAsBefore();
    void scaleAtRatio1RendersAsBefore_data();
    void scaleAtRatio1RendersAsBefore();
    void fieldAtRatio2HasDevicePixels();
    void scaleAtRatio2HasDevicePixels();
};

void tst_ColorPickersPixels::fieldAtRatio1RendersAsBefore_data()
{
    QTest::addColumn<int>("scene");
    for (int i = 0; i < int(sizeof(fieldScenes) / sizeof(fieldScenes[0])); ++i)
        QTest::addRow("%s", fieldScenes[i].name) << i;
}

void tst_ColorPickersPixels::fieldAtRatio1RendersAsBefore()
{
    QFETCH(int, scene);
    if (screenRatio() != 1.0)
        QSKIP("the screen's pixel ratio is not 1");
    if (!canCompareWithReference())
        QSKIP("the reference digests were taken with Qt 5.15 and Qt 6.4");
    const FieldScene &s = fieldScenes[scene];
    QColorPicker picker(nullptr);
    picker.setFrameStyle(s.frameStyle);
    picker.setLineWidth(s.lineWidth);
    picker.resize(static_cast<QWidget &>(picker).sizeHint());
    if (s.hue >= 0)
        picker.setCol(s.hue, s.sat);
    const QImage pixels = devicePixels(&picker);
    dumpForReview(QStringLiteral("field-") + QLatin1String(s.name), pixels);
    QCOMPARE(pixelDigest(pixels), s.digestAtRatio1);
}

void tst_ColorPickersPixels::scaleAtRatio1RendersAsBefore_data()
{
    QTest::addColumn<int>("scene");
    for (int i = 0; i < int(sizeof(scaleScenes) / sizeof(scaleScenes[0])); ++i)
        QTest::addRow("%s", scaleScenes[i].name) << i;
}

void tst_ColorPickersPixels::scaleAtRatio1RendersAsBefore()
{
    QFETCH(int, scene);
    if (screenRatio() != 1.0)
        QSKIP("the screen's pixel ratio is not 1");
    if (!canCompareWithReference())
        QSKIP("the reference digests were taken with Qt 5.15 and Qt 6.4");
    const ScaleScene &s = scaleScenes[scene];
    QColorLuminancePicker picker;
    picker.resize(s.size);
    if (s.hue >= 0)
        picker.setCol(s.hue, s.sat, s.val);
    const QImage pixels = devicePixels(&picker);
    dumpForReview(QStringLiteral("scale-") + QLatin1String(s.name), pixels);
    QCOMPARE(pixelDigest(pixels), s.digestAtRatio1);
}

void tst_ColorPickersPixels::fieldAtRatio2HasDevicePixels()
{
    QT_RAVLIN_REQUIRE_RATIO_2(screenRatio());
    QWidget host;
    host.setFocus(); // no focus frame on the picker
    auto *picker = new QColorPicker(&host);
    picker->move(20, 10);
    picker->resize(220, 200);
    host.resize(300, 260);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(picker->devicePixelRatioF(), 2.0);

    picker->setCol(0, 0); // crosshair at the bottom right corner
    const QImage image = devicePixels(picker);
    QCOMPARE(image.size(), QSize(440, 400));
    // Every even device pixel shows what ratio 1 shows at its half; the odd
    // ones lie between, so the field is not made of 2x2 blocks.
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 200; ++x)
            QCOMPARE(image.pixel(2 * x, 2 * y), fieldColorAt(x, y));
    }
    QVector<QRgb> row;
    QVector<QRgb> column;
    for (int i = 0; i < 400; ++i) {
        row.append(image.pixel(i, 200));
        column.append(image.pixel(200, i));
    }
    QVERIFY2(differingPairs(row) > 100, qPrintable(QString::number(differingPairs(row))));
    QVERIFY2(differingPairs(column) > 100, qPrintable(QString::number(differingPairs(column))));

    // Mouse positions stay in device-independent pixels.
    QSignalSpy spy(picker, &QColorPicker::newCol);
    QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, QPoint(20 + 110, 10 + 100));
    QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, QPoint(20 + 110, 10 + 100));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList { 180, 127 }));
    // The crosshair of field point (109, 99) covers device pixels 218 to 221.
    const QImage marked = devicePixels(picker);
    for (int x = 2 * 100; x < 2 * 120; ++x)
        QCOMPARE(marked.pixel(x, 2 * 99 + 3), qRgb(0, 0, 0));
}

void tst_ColorPickersPixels::scaleAtRatio2HasDevicePixels()
{
    QT_RAVLIN_REQUIRE_RATIO_2(screenRatio());
    QWidget host;
    host.setFocus();
    auto *picker = new QColorLuminancePicker(&host);
    picker->setGeometry(20, 10, 30, 100);
    host.resize(100, 160);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(picker->devicePixelRatioF(), 2.0);

    picker->setCol(120, 255, 128);
    const QImage image = devicePixels(picker);
    QCOMPARE(image.size(), QSize(60, 200));
    // Gradient rows start at device row 8; even rows carry ratio 1's values.
    QVector<QRgb> column;
    for (int k = 0; k < 92; ++k) {
        const QRgb want = qRgb(0, 255 - (k * 255) / 91, 0);
        QCOMPARE(image.pixel(2, 8 + 2 * k), want);
        QCOMPARE(image.pixel(2 * 22, 8 + 2 * k), want);
        column.append(image.pixel(10, 8 + 2 * k));
        column.append(image.pixel(10, 8 + 2 * k + 1));
    }
    QVERIFY2(differingPairs(column) > 80, qPrintable(QString::number(differingPairs(column))));

    // The arrow and the mouse stay in device-independent pixels: value 128
    // points at y = 49, and a press at y = 95 selects 0.
    const QRgb arrow = picker->palette().windowText().color().rgb();
    QCOMPARE(image.pixel(2 * 28, 2 * 49), arrow);
    QSignalSpy spy(picker, &QColorLuminancePicker::newHsv);
    QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, QPoint(20 + 15, 10 + 95));
    QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, QPoint(20 + 15, 10 + 95));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList { 120, 255, 0 }));
}

QT_RAVLIN_TEST_MAIN(tst_ColorPickersPixels)
#include "tst_colorpickerspixels.moc"
