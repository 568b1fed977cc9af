// Undo and redo through the window on the largest vehicle document: of a
// ten-pixel stroke, of a change of a whole field beside writing its pixels
// and repainting it once, of a smaller size 4, and of "Neu", which brings the
// whole document back; and what the history keeps for a thousand
// single-pixel strokes.
#include "bench/Fastest.h"
#include "bench/LargestInWindow.h"
#include "editor/tests/WindowControls.h"

#include <benchmark/benchmark.h>

#include <QSpinBox>

namespace {

using namespace Q3V::core;

void strokeOfTen(Q3V::Form1 &window, int row)
{
    Revadov::revadov *field = Q3VTest::ui(window).revadov6;
    for (int x = 0; x < 10; ++x)
        field->SetColor(qint16(100 + x), qint16(row), Qt::LeftButton);
    field->finishGesture();
}

// Times the undo (range 0) or the redo (range 1) of the window's last step.
void timeUndoOrRedo(benchmark::State &state, Q3V::Form1 &window)
{
    const bool timeUndo = state.range(0) == 0;
    for (auto _ : state) {
        if (!timeUndo)
            state.PauseTiming();
        Q3VTest::WindowProbe::rückgängigToolStripMenuItem_Click(window);
        if (timeUndo)
            state.PauseTiming();
        else
            state.ResumeTiming();
        Q3VTest::WindowProbe::wiederholenToolStripMenuItem_Click(window);
        if (timeUndo)
            state.ResumeTiming();
    }
}

void BM_UndoStroke(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov::Select[0] = 0x00123456;
    strokeOfTen(editor.window, 5);
    timeUndoOrRedo(state, editor.window);
}
BENCHMARK(BM_UndoStroke)->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every pixel of revadov6 (1024 × 56 = 57,344) painted in one gesture.
void paintAllOfRevadov6(Q3V::Form1 &window)
{
    Revadov::revadov::Select[0] = 0x00123456;
    Revadov::revadov *field = Q3VTest::ui(window).revadov6;
    for (int x = 0; x < field->gridWidth(); ++x)
        for (int y = 0; y < field->gridHeight(); ++y)
            field->SetColor(qint16(x), qint16(y), Qt::LeftButton);
    field->finishGesture();
}

void BM_UndoWholeField(benchmark::State &state)
{
    LargestInWindow editor;
    paintAllOfRevadov6(editor.window);
    timeUndoOrRedo(state, editor.window);
}
BENCHMARK(BM_UndoWholeField)
    ->ComputeStatistics("min", fastest)
    ->ArgName("redo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The floor of that undo: the 57,344 cells it gives back written into a grid
// one by one, and the field repainted once.
void BM_WriteWholeFieldAndRepaint(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov *field = Q3VTest::ui(editor.window).revadov6;
    Revadov::core::PixelGrid grid = field->grid();
    std::vector<Revadov::core::Cell> cells;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            cells.push_back({x, y, grid[x][y]});
    for (auto _ : state) {
        for (const Revadov::core::Cell &cell : cells)
            grid[cell.column][cell.row] = cell.value;
        benchmark::DoNotOptimize(grid[0].data());
        field->Refresh();
    }
}
BENCHMARK(BM_WriteWholeFieldAndRepaint)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// Size 4 from 1024 to 32: four fields shrink, and undo brings back what they dropped.
void BM_UndoSmallerSize4(benchmark::State &state)
{
    LargestInWindow editor;
    Q3VTest::ui(editor.window).numericUpDown4->setValue(32);
    timeUndoOrRedo(state, editor.window);
}
BENCHMARK(BM_UndoSmallerSize4)
    ->ComputeStatistics("min", fastest)
    ->ArgName("redo")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The largest step: "Neu" replaced the largest document, and undo brings it back.
void BM_UndoNew(benchmark::State &state)
{
    LargestInWindow editor;
    Q3VTest::WindowProbe::fahrzeugToolStripMenuItem_Click(editor.window);
    timeUndoOrRedo(state, editor.window);
}
BENCHMARK(BM_UndoNew)->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the same document from its file, the plain way to get it back.
void BM_LoadLargestAgain(benchmark::State &state)
{
    LargestInWindow editor;
    for (auto _ : state)
        Q3VTest::WindowProbe::Laden(editor.window, editor.answers.path);
}
BENCHMARK(BM_LoadLargestAgain)->Unit(benchmark::kMillisecond);

// What the history holds after a thousand one-pixel strokes, beside the
// document's own 750 KB of pixels.
void BM_HistoryOfAThousandClicks(benchmark::State &state)
{
    for (auto _ : state) {
        LargestInWindow editor;
        Revadov::revadov::Select[0] = 0x00123456;
        Revadov::revadov *field = Q3VTest::ui(editor.window).revadov6;
        // A thousand steps: the load before them is dropped, the clicks are all that is held.
        for (int n = 0; n < 1000; ++n) {
            field->SetColor(qint16(n % 1024), qint16(n / 1024), Qt::LeftButton);
            field->finishGesture();
        }
        const double held = double(editor.window.document().history().bytes());
        state.counters["history_bytes"] = held;
        state.counters["bytes_per_click"] = held / editor.window.document().history().size();
        std::size_t document = 0;
        for (const auto &grid : largestVehicle().fields)
            document += grid.columnMajor().size() * sizeof(qint32);
        state.counters["document_bytes"] = double(document);
    }
}
BENCHMARK(BM_HistoryOfAThousandClicks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
