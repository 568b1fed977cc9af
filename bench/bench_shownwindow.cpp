// The shown window on the largest vehicle: a stroke on its largest field with
// and without the live preview and the types view, and with the preview shown
// and hidden in turn, the preview's own part of a move, "Speichern" and
// "Öffnen" beside a plain QSaveFile commit of the same bytes, and one
// Ctrl+wheel step.
#include "bench/Fastest.h"
#include "bench/LargestInWindow.h"
#include "editor/PreviewPanel.h"
#include "editor/core/DocumentFile.h"
#include "editor/tests/WindowControls.h"
#include "paintfield/core/TypeColours.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSaveFile>
#include <QWheelEvent>

#include <array>
#include <chrono>

namespace {

using Revadov::revadov;

// The disk's actions run a known number of times, so that a count of their
// system calls (strace -c) divides into calls per action.
constexpr int Actions = 20;

void send(QWidget *view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// A freehand stroke over revadov6, each move a short line, and the event
// loop then run once, as between two moves of the mouse: the preview follows
// there, once a frame of the screen for all the moves of that frame.
class Stroke
{
public:
    explicit Stroke(Q3V::Form1 &window)
        : m_view(Q3VTest::ui(window).revadov6->viewport())
    {
        revadov::Werkzeug = Revadov::core::Freehand;
        QCoreApplication::processEvents();
        send(m_view, QEvent::MouseButtonPress, Ends[0], Qt::LeftButton, Qt::LeftButton);
    }
    ~Stroke() { send(m_view, QEvent::MouseButtonRelease, Ends[m_moves & 1], Qt::LeftButton, Qt::NoButton); }
    void move()
    {
        revadov::Select[0] = qint32(0x00102030 + (m_moves & 0xFF)); // every move changes pixels
        send(m_view, QEvent::MouseMove, Ends[++m_moves & 1], Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

private:
    static constexpr QPoint Ends[2] = {{10, 10}, {40, 20}};
    QWidget *m_view;
    int m_moves = 0;
};

void BM_StrokeMove(benchmark::State &state)
{
    LargestInWindow editor;
    // The settings remember the preview from run to run.
    QAction *preview = editor.window.findChild<QAction *>(QStringLiteral("vorschauToolStripMenuItem"));
    if (preview->isChecked() != (state.range(0) != 0))
        preview->trigger();
    if (state.range(1) != 0) {
        revadov::Tageszeit = Revadov::core::TypesScene;
        Q3VTest::WindowProbe::Refresh_MF(editor.window);
    }
    {
        Stroke stroke(editor.window);
        for (auto _ : state)
            stroke.move();
    }
    revadov::Tageszeit = Revadov::core::Day;
    if (preview->isChecked())
        preview->trigger();
}
BENCHMARK(BM_StrokeMove)
    ->ComputeStatistics("min", fastest)
    ->ArgNames({"preview", "types"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

// The same stroke with the preview shown and hidden in turn, a block of moves
// each, timed block by block: the time is that of a move with the preview
// shown, the counter "beside_hidden" its ratio to a move of the blocks beside
// with it hidden. Two figures of BM_StrokeMove apart wander with the machine
// from one to the other; blocks in turn share its moods.
void BM_StrokeMoveWithThePreviewInTurn(benchmark::State &state)
{
    // At a move's 40-odd µs, a block lasts about five frames of a 60 Hz screen.
    constexpr int Block = 2048;
    LargestInWindow editor;
    QAction *preview = editor.window.findChild<QAction *>(QStringLiteral("vorschauToolStripMenuItem"));
    auto *panel = editor.window.findChild<Q3V::PreviewPanel *>(QStringLiteral("vorschau"));
    std::array<double, 2> seconds{}; // hidden, shown
    {
        Stroke stroke(editor.window);
        for (auto _ : state) {
            for (const bool shown : {true, false}) {
                if (panel->isVisible() != shown)
                    preview->trigger();
                QCoreApplication::processEvents();
                const auto start = std::chrono::steady_clock::now();
                for (int n = 0; n < Block; ++n)
                    stroke.move();
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                seconds[std::size_t(shown)] += took.count();
                if (shown)
                    state.SetIterationTime(took.count() / Block);
            }
        }
    }
    state.counters["beside_hidden"] = seconds[1] / seconds[0];
    if (preview->isChecked())
        preview->trigger();
}
BENCHMARK(BM_StrokeMoveWithThePreviewInTurn)
    ->ComputeStatistics("min", fastest)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

// The preview's own part of a move, alone: told that a move's cells of
// revadov6 changed, it gathers them, and once a frame of the screen draws
// those of the frame by day and at night and paints its window in a pass of
// the event loop. Beside BM_StrokeMove/preview:0 it is what the preview adds
// to a move, without the wander of two strokes' figures.
void BM_PreviewFollowsAMove(benchmark::State &state)
{
    LargestInWindow editor;
    QAction *preview = editor.window.findChild<QAction *>(QStringLiteral("vorschauToolStripMenuItem"));
    if (!preview->isChecked())
        preview->trigger();
    auto *panel = editor.window.findChild<Q3V::PreviewPanel *>(QStringLiteral("vorschau"));
    QCoreApplication::processEvents();
    // The cells a move of BM_StrokeMove writes: a line across 7 × 3 of them.
    const QRect cells(2, 2, 7, 3);
    for (auto _ : state) {
        panel->changed(5, cells);
        QCoreApplication::processEvents();
    }
    preview->trigger();
}
BENCHMARK(BM_PreviewFollowsAMove)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

// "Speichern" (0) and "Öffnen" (1) with the window shown, the events they leave
// handled: the recent files and the settings are written too.
void BM_ShownWindowSaveAndOpen(benchmark::State &state)
{
    LargestInWindow editor;
    const bool save = state.range(0) == 0;
    for (auto _ : state) {
        if (save)
            Q3VTest::WindowProbe::Speichern(editor.window);
        else
            Q3VTest::WindowProbe::Laden(editor.window, editor.answers.path);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShownWindowSaveAndOpen)
    ->ComputeStatistics("min", fastest)
    ->ArgName("open")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(Actions)
    ->Unit(benchmark::kMillisecond);

// The floor: the same document's bytes written and committed by QSaveFile.
void BM_PlainSaveFileCommit(benchmark::State &state)
{
    LargestInWindow editor;
    const QByteArray bytes = Q3V::core::writeDocument(editor.window.document().document(), Q3V::core::ProgramVersion);
    for (auto _ : state) {
        QSaveFile file(editor.answers.path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        if (!file.commit())
            state.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_PlainSaveFileCommit)
    ->ComputeStatistics("min", fastest)
    ->Iterations(Actions)
    ->Unit(benchmark::kMillisecond);

// One Ctrl+wheel step over revadov6, in and out in turn, the events it leaves handled.
void BM_CtrlWheelStep(benchmark::State &state)
{
    LargestInWindow editor;
    QWidget *view = Q3VTest::ui(editor.window).revadov6->viewport();
    const QPointF at(20, 20);
    int n = 0;
    for (auto _ : state) {
        QWheelEvent wheel(at, view->mapToGlobal(at), {}, QPoint(0, (++n & 1) ? 120 : -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CtrlWheelStep)->ComputeStatistics("min", fastest)->Iterations(Actions)->Unit(benchmark::kMillisecond);

} // namespace
