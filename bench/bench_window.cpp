// A maximised window: a full repaint of a painting area of about 1500 × 900
// pixels with the six fields of the largest vehicle, the same right after a
// write, beside filling the same surfaces with the background (the floor) and
// drawing every square of the same fields the plain way.
#include "bench/Fastest.h"
#include "bench/LargestInWindow.h"
#include "editor/tests/WindowControls.h"
#include "paintfield/reference/PlainFieldPainter.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace Q3V::core;
using Revadov::revadov;

void zoomLevels(benchmark::internal::Benchmark *b)
{
    b->ComputeStatistics("min", fastest)->ArgName("zoom")->Arg(1)->Arg(5)->Arg(20);
}

// The window at the size that gives its painting area 1500 × 900 pixels.
constexpr QSize LargeWindow(540 + 1500 - 531, 494 + 900 - 305);

struct MaximisedEditor : LargestInWindow
{
    explicit MaximisedEditor(int zoom)
    {
        window.resize(LargeWindow);
        QCoreApplication::processEvents();
        const std::pair<int, QAction *> levels[] = {{1, Q3VTest::ui(window).toolStripMenuItem2},
                                                    {5, Q3VTest::ui(window).toolStripMenuItem5},
                                                    {20, Q3VTest::ui(window).toolStripMenuItem7}};
        for (auto [level, entry] : levels)
            if (level == zoom)
                entry->trigger();
        QCoreApplication::processEvents();
    }
    const std::array<revadov *, 6> &fields() const { return m_fields; }

private:
    // Looked up once: a look-up searches the whole window.
    const Q3VTest::Ui m_controls{window};
    const std::array<revadov *, 6> m_fields{m_controls.revadov1, m_controls.revadov2, m_controls.revadov3,
                                            m_controls.revadov4, m_controls.revadov5, m_controls.revadov6};
};

void BM_WindowFullRepaint(benchmark::State &state)
{
    MaximisedEditor editor(int(state.range(0)));
    int pixels = 0;
    for (const revadov *f : editor.fields())
        pixels += f->surface().width() * f->surface().height();
    for (auto _ : state)
        Q3VTest::WindowProbe::Refresh_MF(editor.window);
    state.counters["screen_pixels"] = pixels;
}
BENCHMARK(BM_WindowFullRepaint)->Apply(zoomLevels)->Unit(benchmark::kMicrosecond);

// The same right after a pixel of each field was written: the squares' looks
// the repaints before kept no longer hold and are worked out again.
void BM_WindowFullRepaintAfterAWrite(benchmark::State &state)
{
    MaximisedEditor editor(int(state.range(0)));
    for (auto _ : state) {
        for (revadov *f : editor.fields())
            f->setCells({{0, 0, f->grid()[0][0]}});
        Q3VTest::WindowProbe::Refresh_MF(editor.window);
    }
}
BENCHMARK(BM_WindowFullRepaintAfterAWrite)->Apply(zoomLevels)->Unit(benchmark::kMicrosecond);

// The floor: each field's surface filled with the background once.
void BM_WindowAreaFill(benchmark::State &state)
{
    MaximisedEditor editor(int(state.range(0)));
    std::vector<QImage> surfaces;
    for (const revadov *f : editor.fields())
        surfaces.emplace_back(f->surface().size(), QImage::Format_RGB32);
    const QColor background = editor.fields()[0]->palette().color(QPalette::Window);
    for (auto _ : state) {
        for (QImage &surface : surfaces)
            surface.fill(background);
        benchmark::DoNotOptimize(surfaces.front().constBits());
    }
}
BENCHMARK(BM_WindowAreaFill)->Apply(zoomLevels)->Unit(benchmark::kMicrosecond);

void BM_WindowPlainEverySquare(benchmark::State &state)
{
    MaximisedEditor editor(int(state.range(0)));
    std::vector<QImage> surfaces;
    for (const revadov *f : editor.fields())
        surfaces.emplace_back(f->surface().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        for (std::size_t k = 0; k < surfaces.size(); ++k) {
            const revadov *f = editor.fields()[k];
            const QPoint scroll(f->horizontalScrollBar()->value(), f->verticalScrollBar()->value());
            Revadov::reference::drawEverySquare(surfaces[k], f->grid(), revadov::zoom(), 0, scroll,
                                                f->palette().color(QPalette::Window));
        }
        benchmark::DoNotOptimize(surfaces.front().constBits());
    }
}
BENCHMARK(BM_WindowPlainEverySquare)->Apply(zoomLevels)->Unit(benchmark::kMillisecond);

} // namespace
