#include "pixelratio.h"
#include "testmain.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace PixelRatio;

namespace {

QColor hsv(int h, int s, int v)
{
    QColor c;
    c.setHsv(h, s, v, 255);
    return c;
}

// One triangle as a test draws it: size, margins and colour.
struct Scene
{
    const char *name;
    QSize size;
    QMargins margins;
    QColor color;
    QByteArray digestAtRatio1;
};

// Digests of these scenes as the widget painted them before it painted at the
// screen's pixel ratio; at ratio 1 every pixel must stay as it was.
const Scene scenes[] = {
    { "default 200", QSize(200, 200), QMargins(), QColor(),
        "0c45ebbd855bfa9de8fba3c3c4b08c8c2c0c2a1f" },
    { "wide 150x120", QSize(150, 120), QMargins(), hsv(300, 100, 100),
        "95dcca609a6b28c381f171b5f45f912fc65ed09f" },
    { "margins", QSize(240, 215), QMargins(25, 10, 15, 25), hsv(120, 180, 160),
        "372ab8fbecf24564c697368863633fc27e8785c2" },
    { "rgb yellow 600", QSize(600, 600), QMargins(), QColor(255, 255, 0),
        "467acc26b18acc0a325aca622c93789dfcf663cf" },
    { "grey 37", QSize(37, 37), QMargins(), QColor(128, 128, 128),
        "c216a1a45a2a891b36b5256122cc6a874950a7b8" },
    { "tall 90x300", QSize(90, 300), QMargins(), hsv(10, 250, 90),
        "48322fa210f9e91146c6c217c91d9758e6bdaab6" },
    { "800", QSize(800, 800), QMargins(), hsv(200, 180, 200),
        "0045fbd3fd93aa159b2c677366309f0425c88b3b" },
};

// Pixel ratio of the screen the tests run on.
qreal screenRatio()
{
    QWidget probe;
    return probe.devicePixelRatioF();
}

} // namespace

class tst_QtColorTrianglePixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratio1RendersAsBefore_data();
    void ratio1RendersAsBefore();
};

void tst_QtColorTrianglePixels::ratio1RendersAsBefore_data()
{
    QTest::addColumn<int>("scene");
    for (int i = 0; i < int(sizeof(scenes) / sizeof(scenes[0])); ++i)
        QTest::addRow("%s", scenes[i].name) << i;
}

void tst_QtColorTrianglePixels::ratio1RendersAsBefore()
{
    QFETCH(int, scene);
    if (screenRatio() != 1.0)
        QSKIP("the screen's pixel ratio is not 1");
    if (QT_VERSION_MAJOR != 5 || QT_VERSION_MINOR != 15)
        QSKIP("the reference digests were taken with Qt 5.15");
    const Scene &s = scenes[scene];
    QtColorTriangle w;
    w.setContentsMargins(s.margins);
    w.resize(s.size);
    if (s.color.isValid())
        w.setColor(s.color);
    QCOMPARE(pixelDigest(devicePixels(&w)), s.digestAtRatio1);
}

QT_RAVLIN_TEST_MAIN(tst_QtColorTrianglePixels)
#include "tst_qtcolortrianglepixels.moc"
