// Fills of square regions of several sizes on a field of the largest grid,
// clicked with the fill tool at each zoom: no fill may cost more than a larger
// one, whichever way its cells are drawn.
#include "bench/Fastest.h"
#include "paintfield/revadov.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;

namespace {

constexpr qint32 Around = 0x00102030;
constexpr qint32 Inside[2] = {0x00A0B0C0, 0x00C0B0A0};

void click(QWidget *viewport, QPoint at)
{
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(viewport, &release);
}

// A side × side region at the top left of an 800 × 500 viewport, filled back
// and forth between two values.
void BM_FillRegion(benchmark::State &state)
{
    const int side = int(state.range(0));
    const int zoom = int(state.range(1));
    auto field = std::make_unique<revadov>();
    field->setGeometry(0, 0, 800, 500);
    field->Init(1024, 1024);
    field->show();
    revadov::SetZoom(qint8(zoom));
    PixelGrid grid(1024, 1024, Around);
    for (int x = 0; x < side; ++x)
        for (qint32 &pixel : grid[x].first(std::size_t(side)))
            pixel = Inside[0];
    field->setPixels(grid);
    revadov::Werkzeug = Fill;
    int n = 0;
    for (auto _ : state) {
        revadov::Select[0] = Inside[++n & 1];
        click(field->viewport(), QPoint(1, 1));
    }
    if (field->pixel(side - 1, side - 1) != Inside[n & 1] || field->pixel(side, side - 1) != Around)
        state.SkipWithError("the fill did not fill its region alone");
    state.counters["ns_per_cell"] = benchmark::Counter(double(side) * side * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillRegion)
    ->ComputeStatistics("min", fastest)
    ->ArgNames({"side", "zoom"})
    ->ArgsProduct({{8, 16, 32, 64, 96, 128, 192}, {1, 2, 5, 20}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
