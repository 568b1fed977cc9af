// A fill of the largest field (1024 × 56), a paste of as many pixels and a
// mirror of the whole field, through the window from the mouse, the keys or
// the menu to the step it records, beside writing the same cells straight
// into a grid.
#include "bench/Fastest.h"
#include "bench/LargestInWindow.h"
#include "editor/core/PixelClipboard.h"
#include "editor/tests/WindowControls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace Revadov::core;

constexpr qint32 First = 0x00112233;
constexpr qint32 Second = 0x00445566;

void clickAt(QWidget *viewport, QPoint at)
{
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(viewport, &release);
}

// Field 6, the largest, all of one value.
Revadov::revadov *evenLargestField(LargestInWindow &editor)
{
    Revadov::revadov *field = Q3VTest::ui(editor.window).revadov6;
    std::vector<Cell> cells;
    for (int x = 0; x < field->gridWidth(); ++x)
        for (int y = 0; y < field->gridHeight(); ++y)
            cells.push_back({x, y, First});
    editor.window.document().change(6, cells, Q3V::core::StepLabel::Fill);
    return field;
}

// Each click fills the whole field, taking turns between two values.
void BM_FillLargestFieldThroughTheWindow(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov *field = evenLargestField(editor);
    Q3VTest::WindowProbe::füllenToolStripMenuItem_Click(editor.window);
    bool second = true;
    for (auto _ : state) {
        Revadov::revadov::Select[0] = second ? Second : First;
        second = !second;
        clickAt(field->viewport(), QPoint(12, 12));
    }
    state.counters["pixels"] = double(field->gridWidth() * field->gridHeight());
    if (field->pixel(1000, 50) != (second ? First : Second))
        state.SkipWithError("the fill did not reach the far end");
}
BENCHMARK(BM_FillLargestFieldThroughTheWindow)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// The floor of both: the same 57,344 cells written straight into a grid.
void BM_WriteLargestFieldDirectly(benchmark::State &state)
{
    PixelGrid grid(1024, 56, First);
    bool second = true;
    for (auto _ : state) {
        const qint32 value = second ? Second : First;
        second = !second;
        for (int x = 0; x < grid.width(); ++x)
            for (qint32 &pixel : grid[x])
                pixel = value;
        benchmark::DoNotOptimize(grid.columnMajor().data());
    }
}
BENCHMARK(BM_WriteLargestFieldDirectly)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// Ctrl+V of a block as large as the field in its exact form, and Enter to set it down.
void BM_PasteLargestFieldThroughTheWindow(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov *field = evenLargestField(editor);
    auto *data = new QMimeData;
    data->setData(Q3V::core::PixelsMimeType,
                  Q3V::core::encodePixels(PixelGrid(field->gridWidth(), field->gridHeight(), Second)));
    QApplication::clipboard()->setMimeData(data);
    for (auto _ : state) {
        Q3VTest::WindowProbe::einfügenToolStripMenuItem_Click(editor.window);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        // The next paste changes every pixel again.
        state.PauseTiming();
        Q3VTest::WindowProbe::rückgängigToolStripMenuItem_Click(editor.window);
        state.ResumeTiming();
    }
    state.counters["pixels"] = double(field->gridWidth() * field->gridHeight());
}
BENCHMARK(BM_PasteLargestFieldThroughTheWindow)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// An arrow key moving a pasted block of 2048 × 2048, the largest the
// clipboard takes, by one pixel, there and back.
void BM_ArrowMoveOfTheLargestPaste(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov *field = evenLargestField(editor);
    auto *data = new QMimeData;
    data->setData(Q3V::core::PixelsMimeType, Q3V::core::encodePixels(PixelGrid(2048, 2048, Second)));
    QApplication::clipboard()->setMimeData(data);
    Q3VTest::WindowProbe::einfügenToolStripMenuItem_Click(editor.window);
    if (!field->selection().floating) {
        state.SkipWithError("nothing was pasted");
        return;
    }
    const QPoint start = field->selection().floating->at;
    bool right = true;
    for (auto _ : state) {
        QKeyEvent arrow(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        right = !right;
        QCoreApplication::sendEvent(field, &arrow);
    }
    if (field->selection().floating->at != start + QPoint(right ? 0 : 1, 0))
        state.SkipWithError("the arrows did not move the block");
}
BENCHMARK(BM_ArrowMoveOfTheLargestPaste)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// Its floor: one copy of the block.
void BM_CopyOfTheLargestPaste(benchmark::State &state)
{
    const PixelGrid block(2048, 2048, Second);
    for (auto _ : state) {
        PixelGrid copy = block;
        benchmark::DoNotOptimize(copy.columnMajor().data());
    }
}
BENCHMARK(BM_CopyOfTheLargestPaste)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// "Horizontal spiegeln" without a selection: the whole of the field the
// pointer is over, its mixed pixels, each mirror changing nearly every one.
void BM_MirrorLargestFieldThroughTheWindow(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov *field = Q3VTest::ui(editor.window).revadov6;
    QMouseEvent over(QEvent::MouseMove, QPointF(12, 12), field->viewport()->mapToGlobal(QPointF(12, 12)), Qt::NoButton,
                     Qt::NoButton, {});
    QCoreApplication::sendEvent(field->viewport(), &over);
    const qint32 corner = field->pixel(0, 0);
    for (auto _ : state)
        Q3VTest::WindowProbe::horizontalSpiegelnToolStripMenuItem_Click(editor.window);
    state.counters["pixels"] = double(field->gridWidth() * field->gridHeight());
    const bool odd = state.iterations() % 2 == 1;
    if (field->pixel(odd ? field->gridWidth() - 1 : 0, 0) != corner)
        state.SkipWithError("the mirror did not reach the whole field");
}
BENCHMARK(BM_MirrorLargestFieldThroughTheWindow)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

} // namespace
