// Undo and redo through the window on the largest vehicle document: of a
// ten-pixel stroke, and of "Neu", which brings the whole document back;
// and what the history keeps for a thousand single-pixel strokes.
#include "bench/Answers.h"
#include "bench/LargestVehicle.h"
#include "editor/Form1.h"
#include "editor/core/Version.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Q3V::core;

// A window holding the largest vehicle, loaded from a file as a user would.
struct LargestInWindow
{
    QTemporaryDir dir;
    Answers answers;
    Q3V::Form1 window{answers, Q3V::Places{{QStringLiteral(LANG_DIR)}, {}, {}, 0}};

    LargestInWindow()
    {
        answers.path = dir.filePath(QStringLiteral("largest.fz4"));
        QFile file(answers.path);
        file.open(QIODevice::WriteOnly);
        file.write(writeDocument(largestVehicle(), ProgramVersion));
        file.close();
        window.Laden(answers.path);
        // Shown, so that undo draws what the user would see.
        window.show();
    }
};

void strokeOfTen(Q3V::Form1 &window, int row)
{
    for (int x = 0; x < 10; ++x)
        window.revadov6->SetColor(qint16(100 + x), qint16(row), Qt::LeftButton);
    window.revadov6->finishGesture();
}

void BM_UndoStroke(benchmark::State &state)
{
    LargestInWindow editor;
    Revadov::revadov::Select[0] = 0x00123456;
    strokeOfTen(editor.window, 5);
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        if (undo) {
            editor.window.rückgängigToolStripMenuItem_Click();
            state.PauseTiming();
            editor.window.wiederholenToolStripMenuItem_Click();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            editor.window.rückgängigToolStripMenuItem_Click();
            state.ResumeTiming();
            editor.window.wiederholenToolStripMenuItem_Click();
        }
    }
}
BENCHMARK(BM_UndoStroke)->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The largest step: "Neu" replaced the largest document, and undo brings it back.
void BM_UndoNew(benchmark::State &state)
{
    LargestInWindow editor;
    editor.window.fahrzeugToolStripMenuItem_Click();
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        if (undo) {
            editor.window.rückgängigToolStripMenuItem_Click();
            state.PauseTiming();
            editor.window.wiederholenToolStripMenuItem_Click();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            editor.window.rückgängigToolStripMenuItem_Click();
            state.ResumeTiming();
            editor.window.wiederholenToolStripMenuItem_Click();
        }
    }
}
BENCHMARK(BM_UndoNew)->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the same document from its file, the plain way to get it back.
void BM_LoadLargestAgain(benchmark::State &state)
{
    LargestInWindow editor;
    for (auto _ : state)
        editor.window.Laden(editor.answers.path);
}
BENCHMARK(BM_LoadLargestAgain)->Unit(benchmark::kMillisecond);

// What the history holds after a thousand one-pixel strokes, beside the
// document's own 750 KB of pixels.
void BM_HistoryOfAThousandClicks(benchmark::State &state)
{
    for (auto _ : state) {
        LargestInWindow editor;
        Revadov::revadov::Select[0] = 0x00123456;
        // A thousand steps: the load before them is dropped, the clicks are all that is held.
        for (int n = 0; n < 1000; ++n) {
            editor.window.revadov6->SetColor(qint16(n % 1024), qint16(n / 1024), Qt::LeftButton);
            editor.window.revadov6->finishGesture();
        }
        const double held = double(editor.window.history().bytes());
        state.counters["history_bytes"] = held;
        state.counters["bytes_per_click"] = held / editor.window.history().size();
        std::size_t document = 0;
        for (const auto &grid : largestVehicle().fields)
            document += grid.columnMajor().size() * sizeof(qint32);
        state.counters["document_bytes"] = double(document);
    }
}
BENCHMARK(BM_HistoryOfAThousandClicks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
