// Cost of painting the colour triangle against the work no paint can avoid:
// one copy of the cached background, one conversion to a pixmap and one
// pixmap draw, all at the same size. Read the figures as ratios of
// BM_Paint to BM_Baseline at the same size; BM_BackgroundRebuild is the paint
// right after a resize, when the ring is drawn again.

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

QColor benchColor()
{
    QColor c;
    c.setHsv(200, 180, 200, 255);
    return c;
}

// A shown triangle of n by n with its background already cached.
class ShownTriangle
{
public:
    explicit ShownTriangle(int n)
    {
        triangle.setColor(benchColor());
        triangle.resize(n, n);
        triangle.show();
        QApplication::processEvents();
        target = QImage(n, n, QImage::Format_RGB32);
        paint();
    }

    void paint() { triangle.render(&target, QPoint(), QRegion(), QWidget::DrawChildren); }

    QtColorTriangle triangle;
    QImage target;
};

void BM_Baseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    QImage background(n, n, QImage::Format_RGB32);
    background.fill(QColor(239, 239, 239));
    QImage target(n, n, QImage::Format_RGB32);
    for (auto _ : state) {
        QImage copy = background.copy();
        const QPixmap pixmap = QPixmap::fromImage(std::move(copy));
        QPainter painter(&target);
        painter.drawPixmap(0, 0, pixmap);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_Paint(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    for (auto _ : state) {
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

void BM_PaintAfterColorChange(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    int hue = 0;
    for (auto _ : state) {
        QColor c;
        c.setHsv(hue, 180, 200, 255);
        hue = (hue + 7) % 360;
        shown.triangle.setColor(c);
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

void BM_BackgroundRebuild(benchmark::State &state)
{
    ShownTriangle shown(int(state.range(0)));
    const QSize size = shown.triangle.size();
    for (auto _ : state) {
        // A resize event marks the background dirty; the paint rebuilds it.
        QResizeEvent resize(size, size);
        QApplication::sendEvent(&shown.triangle, &resize);
        shown.paint();
        benchmark::DoNotOptimize(shown.target.constBits());
    }
}

} // namespace

BENCHMARK(BM_Baseline)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAfterColorChange)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundRebuild)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
