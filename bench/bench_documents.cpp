// Documents and language files: saving and loading the largest vehicle
// document beside a plain copy of its bytes, in the core and through the
// window, and applying a language file to the window.
#include "bench/Answers.h"
#include "bench/LargestVehicle.h"
#include "bench/PlainCopy.h"
#include "editor/Form1.h"
#include "editor/core/DocumentFile.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/Version.h"
#include "editor/tests/WindowControls.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace Q3V::core;

namespace {

void BM_DocumentWrite(benchmark::State &state)
{
    const Document document = largestVehicle();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeDocument(document, ProgramVersion).constData());
}
BENCHMARK(BM_DocumentWrite)->Unit(benchmark::kMicrosecond);

void BM_DocumentRead(benchmark::State &state)
{
    const QByteArray bytes = writeDocument(largestVehicle(), ProgramVersion);
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocument(bytes, DocumentKind::Vehicle).error);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DocumentRead)->Unit(benchmark::kMicrosecond);

void BM_PlainCopyOfADocument(benchmark::State &state)
{
    copyBytesOnce(state, writeDocument(largestVehicle(), ProgramVersion));
}
BENCHMARK(BM_PlainCopyOfADocument)->Unit(benchmark::kMicrosecond);

// The window's "Speichern" and "Öffnen" on the largest vehicle: the bytes to
// and from disk, the size rule and every field repainted.
void BM_WindowSaveAndLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    Answers answers;
    answers.path = dir.filePath(QStringLiteral("largest.fz4"));
    Q3V::Form1 window(answers, Q3V::Places{{QStringLiteral(LANG_DIR)}, {}, {}, 0, {}, {}, {}});
    Q3VTest::ui(window).numericUpDown4->setValue(1024);
    Q3VTest::ui(window).numericUpDown1->setValue(56);
    Q3VTest::ui(window).numericUpDown2->setValue(64);
    Q3VTest::ui(window).numericUpDown3->setValue(56);
    const bool save = state.range(0) == 0;
    Q3VTest::WindowProbe::Speichern(window);
    for (auto _ : state) {
        if (save)
            Q3VTest::WindowProbe::Speichern(window);
        else
            Q3VTest::WindowProbe::Laden(window, answers.path);
    }
}
BENCHMARK(BM_WindowSaveAndLoad)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QByteArray languageFile(const char *name)
{
    QFile file(QStringLiteral(LANG_DIR "/") + QString::fromLatin1(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_LanguageFileRead(benchmark::State &state)
{
    const QByteArray bytes = languageFile("English.Q3V_Lang");
    for (auto _ : state)
        benchmark::DoNotOptimize(readLanguageFile(bytes).texts.version.constData());
}
BENCHMARK(BM_LanguageFileRead)->Unit(benchmark::kMicrosecond);

void BM_PlainCopyOfALanguageFile(benchmark::State &state) { copyBytesOnce(state, languageFile("English.Q3V_Lang")); }
BENCHMARK(BM_PlainCopyOfALanguageFile)->Unit(benchmark::kNanosecond);

// Applying a language file to the window: reading it and relabelling everything.
void BM_ApplyLanguageFile(benchmark::State &state)
{
    Answers answers;
    Q3V::Form1 window(answers, Q3V::Places{{QStringLiteral(LANG_DIR)}, {}, {}, 0, {}, {}, {}});
    int n = 0;
    for (auto _ : state)
        Q3VTest::WindowProbe::SetTexts(
            window, (n++ & 1) ? QStringLiteral("Deutsch.Q3V_Lang") : QStringLiteral("English.Q3V_Lang"));
}
BENCHMARK(BM_ApplyLanguageFile)->Unit(benchmark::kMicrosecond);

} // namespace
