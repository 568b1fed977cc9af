// A field's repaint at every zoom and viewport from the start size to
// 1600 × 1000: of unchanged pixels, right after a write, and after a scroll,
// beside filling a surface of the viewport's size once (the floor).
#include "bench/Fastest.h"
#include "paintfield/revadov.h"
#include "paintfield/tests/RandomGrid.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;

namespace {

// A field of the largest grid of mixed pixels, its viewport w × h, scrolled into the middle.
std::unique_ptr<revadov> fieldInView(int width, int height, int zoom)
{
    auto field = std::make_unique<revadov>();
    field->setGeometry(0, 0, width, height);
    field->Init(1024, 1024);
    field->show();
    revadov::SetZoom(qint8(zoom));
    QRandomGenerator random(9);
    field->setPixels(RevadovTest::randomGrid(random, 1024, 1024));
    field->horizontalScrollBar()->setValue(field->horizontalScrollBar()->maximum() / 2);
    field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum() / 2);
    return field;
}

void viewports(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", fastest)->ArgNames({"w", "h", "zoom"});
    for (auto [w, h] : {std::pair{297, 149}, {800, 500}, {1600, 1000}})
        for (int zoom : ZoomLevels)
            b->Args({w, h, zoom});
}

std::unique_ptr<revadov> fieldFor(const benchmark::State &state)
{
    return fieldInView(int(state.range(0)), int(state.range(1)), int(state.range(2)));
}

void BM_UnchangedRepaint(benchmark::State &state)
{
    auto field = fieldFor(state);
    for (auto _ : state) {
        field->Refresh();
        benchmark::ClobberMemory();
    }
    state.counters["screen_pixels"] = field->surface().width() * field->surface().height();
}
BENCHMARK(BM_UnchangedRepaint)->Apply(viewports)->Unit(benchmark::kMicrosecond);

// A pixel in view written, drawn as the write draws it, and the field repainted.
void BM_RepaintAfterAWrite(benchmark::State &state)
{
    auto field = fieldFor(state);
    const QPoint cell =
        QPoint(field->horizontalScrollBar()->value(), field->verticalScrollBar()->value()) / revadov::zoom()
        + QPoint(3, 3);
    const qint32 values[2] = {field->pixel(cell.x(), cell.y()), qint32(0x00FF8000)};
    int n = 0;
    for (auto _ : state) {
        field->setCells({{cell.x(), cell.y(), values[++n & 1]}});
        field->Refresh();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintAfterAWrite)->Apply(viewports)->Unit(benchmark::kMicrosecond);

// Each iteration one single step of a bar, back and forth.
void stepBackAndForth(benchmark::State &state, QScrollBar *bar)
{
    const int at[2] = {bar->value(), bar->value() + bar->singleStep()};
    int n = 0;
    for (auto _ : state) {
        bar->setValue(at[++n & 1]);
        benchmark::ClobberMemory();
    }
}

// A step of the scroll bar back and forth (the upright one where the grid is
// no wider than the viewport): the surface's origin moves, the strip
// scrolled into view is drawn.
void BM_ScrolledRepaint(benchmark::State &state)
{
    auto field = fieldFor(state);
    QScrollBar *across =
        field->horizontalScrollBar()->maximum() > 0 ? field->horizontalScrollBar() : field->verticalScrollBar();
    stepBackAndForth(state, across);
}
BENCHMARK(BM_ScrolledRepaint)->Apply(viewports)->Unit(benchmark::kMicrosecond);

// The scroll bar's own part of that step: the same step of a bar of the same
// range on a plain scroll area of the field's size, whose viewport only asks
// to be painted again.
void BM_ScrollBarStepAlone(benchmark::State &state)
{
    auto field = fieldFor(state);
    const bool sideways = field->horizontalScrollBar()->maximum() > 0;
    QScrollBar *const fieldBar = sideways ? field->horizontalScrollBar() : field->verticalScrollBar();
    QAbstractScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setGeometry(field->geometry());
    area.setHorizontalScrollBarPolicy(field->horizontalScrollBar()->maximum() > 0 ? Qt::ScrollBarAlwaysOn
                                                                                  : Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(field->verticalScrollBar()->maximum() > 0 ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
    area.show();
    QScrollBar *across = sideways ? area.horizontalScrollBar() : area.verticalScrollBar();
    across->setRange(fieldBar->minimum(), fieldBar->maximum());
    across->setPageStep(fieldBar->pageStep());
    across->setSingleStep(fieldBar->singleStep());
    across->setValue(fieldBar->value());
    stepBackAndForth(state, across);
}
BENCHMARK(BM_ScrollBarStepAlone)->Apply(viewports)->Unit(benchmark::kMicrosecond);

// The floor: a surface of the viewport's size filled once.
void BM_SurfaceFill(benchmark::State &state)
{
    auto field = fieldFor(state);
    QImage surface(field->surface().size(), QImage::Format_RGB32);
    const QColor background = field->palette().color(QPalette::Window);
    for (auto _ : state) {
        surface.fill(background);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_SurfaceFill)->Apply(viewports)->Unit(benchmark::kMicrosecond);

} // namespace
