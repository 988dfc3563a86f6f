#include "pixelratio.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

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
// the screen's pixel ratio; at ratio 1 every pixel must stay as it was.
const FieldScene fieldScenes[] = {
    { "new field", QFrame::NoFrame, 0, -1, 0,
        "7dde4f1940c39536fdb8219954d4170bb687d7d4" },
    { "box frame 3", QFrame::Box | QFrame::Plain, 3, 0, 0,
        "1401a1cd94e31dd359228f4107d96ca8e28441ab" },
    { "sunken panel 2", QFrame::Panel | QFrame::Sunken, 2, 200, 100,
        "24d50121a587af8eb4367019ff3d7aa5f953942a" },
    { "top left", QFrame::NoFrame, 0, 359, 255,
        "b58fa8e553a0f025a2dd8270fff07c516aede8ca" },
};

const ScaleScene scaleScenes[] = {
    { "new scale", QSize(30, 100), -1, 0, 0,
        "acc9fddaab6db8f8743c14813ffd5c51eb96368f" },
    { "green 40x200", QSize(40, 200), 120, 255, 128,
        "aaba95ebc79094e8baaa84643f17028634ded55a" },
    { "arrow above", QSize(30, 100), 0, 255, 300,
        "17f30826e1ddff550749a036da43c110c6f65b4d" },
    { "narrow 6x30", QSize(6, 30), 10, 20, 30,
        "7da9e697cf434897be635e811800b3457d6cad9f" },
    { "low 30x9", QSize(30, 9), 200, 200, 200,
        "dd25d1480f4d4749af447c9376be7dee23e7b3cd" },
    { "tall 25x420", QSize(25, 420), 300, 90, 0,
        "94199422417c202d9d44e4838b7043596c9a5ad0" },
};

qreal screenRatio()
{
    QWidget probe;
    return probe.devicePixelRatioF();
}

bool canCompareWithReference()
{
    return QT_VERSION_MAJOR == 5 && QT_VERSION_MINOR == 15;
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
        QSKIP("the reference digests were taken with Qt 5.15");
    const FieldScene &s = fieldScenes[scene];
    QColorPicker picker(nullptr);
    picker.setFrameStyle(s.frameStyle);
    picker.setLineWidth(s.lineWidth);
    picker.resize(static_cast<QWidget &>(picker).sizeHint());
    if (s.hue >= 0)
        picker.setCol(s.hue, s.sat);
    QCOMPARE(pixelDigest(devicePixels(&picker)), s.digestAtRatio1);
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
        QSKIP("the reference digests were taken with Qt 5.15");
    const ScaleScene &s = scaleScenes[scene];
    QColorLuminancePicker picker;
    picker.resize(s.size);
    if (s.hue >= 0)
        picker.setCol(s.hue, s.sat, s.val);
    QCOMPARE(pixelDigest(devicePixels(&picker)), s.digestAtRatio1);
}

QT_RAVLIN_TEST_MAIN(tst_ColorPickersPixels)
#include "tst_colorpickerspixels.moc"
