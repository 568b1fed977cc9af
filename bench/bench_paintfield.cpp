// Drawing a field: the full repaint against filling the viewport and against
// the plain way of drawing every square with a fresh brush, one single-pixel
// update, and one rubber-band move.
#include "bench/Fastest.h"
#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/revadov.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The values double as the benchmarks' "mixed" argument, which is cast straight to this type, so
// they must match the 0 and 1 in gridArguments.
enum Content { AllTransparent = 0, Mixed = 1 };

PixelGrid makeGrid(int width, int height, Content content)
{
    PixelGrid grid(width, height, Transparent);
    if (content == AllTransparent)
        return grid;
    // A fixed seed gives the same pixels on every run, so timings of different runs compare like
    // with like.
    QRandomGenerator random(42);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Of the four equally likely rolls, 0 gives a transparent pixel, 1 a half-transparent
            // one, and 2 and 3 a random value with its top byte clear: about a quarter, a quarter
            // and a half of the grid.
            const quint32 roll = random.bounded(4u);
            grid[x][y] = roll == 0 ? Transparent
                : roll == 1        ? HalfTransparent
                                   : qint32(random.generate() & 0x00FFFFFFu);
        }
    return grid;
}

// The scrolling comes last because the bars' ranges depend on the grid's size and the zoom. The
// zoom is static, so it holds for every field and the latest call decides it.
std::unique_ptr<revadov> makeField(int width, int height, int zoom, Content content)
{
    auto field = std::make_unique<revadov>();
    field->setGeometry(0, 0, 297, 149);
    field->Init(quint32(width), quint32(height));
    field->show();
    revadov::SetZoom(qint8(zoom));
    field->setPixels(makeGrid(width, height, content));
    // Scrolled into the middle, so that every edge of the viewport cuts squares.
    field->horizontalScrollBar()->setValue(field->horizontalScrollBar()->maximum() / 2);
    field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum() / 2);
    return field;
}

// Registers 3 grid shapes × 4 zooms × 2 contents = 24 runs. The order in Args is the order the
// benchmarks read back as range(0) to range(3).
void gridArguments(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", fastest);
    b->ArgNames({"w", "h", "zoom", "mixed"});
    for (auto [w, h] : {std::pair{144, 50}, {1024, 56}, {56, 1024}})
        for (int zoom : {1, 3, 5, 20})
            for (int mixed : {0, 1})
                b->Args({w, h, zoom, mixed});
}

void BM_FullRepaint(benchmark::State &state)
{
    auto field = makeField(int(state.range(0)), int(state.range(1)), int(state.range(2)), Content(state.range(3)));
    for (auto _ : state) {
        field->Refresh();
        // Makes the compiler treat the repaint's writes to memory as seen, since no result is
        // handed on here.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRepaint)->Apply(gridArguments)->Unit(benchmark::kMicrosecond);

// The floor of a full repaint: every pixel of the viewport written once, by
// filling the surface with the background.
void BM_ViewportFill(benchmark::State &state)
{
    // Only the surface's size and the window colour are taken from this field; its pixels play no
    // part in the timing.
    auto field = makeField(144, 50, 5, Mixed);
    QImage surface(field->surface().size(), QImage::Format_RGB32);
    const QColor background = field->palette().color(QPalette::Window);
    for (auto _ : state) {
        surface.fill(background);
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["screen_pixels"] = surface.width() * surface.height();
}
BENCHMARK(BM_ViewportFill)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

void BM_PlainEverySquare(benchmark::State &state)
{
    auto field = makeField(int(state.range(0)), int(state.range(1)), int(state.range(2)), Content(state.range(3)));
    QImage surface(field->surface().size(), QImage::Format_RGB32);
    // Read once before the loop, as nothing scrolls during it; the plain painter thus draws the
    // same part of the grid as the field shows.
    const QPoint scroll(field->horizontalScrollBar()->value(), field->verticalScrollBar()->value());
    const QColor background = field->palette().color(QPalette::Window);
    for (auto _ : state) {
        Revadov::reference::drawEverySquare(surface, field->grid(), int(state.range(2)), 0, scroll, background);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_PlainEverySquare)->Apply(gridArguments)->Unit(benchmark::kMicrosecond);

void BM_SinglePixelRepaint(benchmark::State &state)
{
    auto field = makeField(1024, 56, int(state.range(0)), Mixed);
    // Scroll value divided by zoom is the first column in view, and 3 more lies clear of the cut
    // edge: a bar at 10,000 at zoom 20 gives 500 + 3 = 503.
    const quint32 column = quint32(field->horizontalScrollBar()->value() / revadov::zoom() + 3);
    const quint32 row = quint32(field->verticalScrollBar()->value() / revadov::zoom() + 3);
    for (auto _ : state) {
        field->Repaint(column, row);
        benchmark::ClobberMemory();
    }
}
// One move of a rubber band spanning most of the largest field at zoom 20,
// scrolled into its middle: the erase redraws the region in view.
void BM_RubberBandMove(benchmark::State &state)
{
    auto field = makeField(1024, 56, 20, Mixed);
    // The tool is static like the zoom, and must be set before the press that starts the band.
    revadov::Werkzeug = Rectangle;
    QWidget *view = field->viewport();
    // sendEvent returns only once the event is handled, so the event can live on the stack and its
    // work falls inside the timed loop.
    auto send = [view](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    // Back to the left edge for the press, so that the band is anchored in column 0 (5 / 20 = 0)
    // and stretches far out of view once the bar moves to the middle.
    field->horizontalScrollBar()->setValue(0);
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    field->horizontalScrollBar()->setValue(field->horizontalScrollBar()->maximum() / 2);
    // The ends lie 50 and 40 screen pixels apart, more than one 20-pixel square, so each move
    // changes the band's extent.
    const QPoint ends[2] = {{200, 100}, {150, 60}};
    int n = 0;
    for (auto _ : state) {
        send(QEvent::MouseMove, ends[n++ & 1], Qt::NoButton, Qt::LeftButton);
        benchmark::ClobberMemory();
    }
    // Ends the gesture outside the timed loop.
    send(QEvent::MouseButtonRelease, ends[0], Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_RubberBandMove)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SinglePixelRepaint)
    ->ComputeStatistics("min", fastest)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kNanosecond);

} // namespace
