// q3vtool's commands in-process: "info" on the largest vehicle beside reading
// and decoding its file alone, which info cannot do without.
#include "bench/LargestVehicle.h"
#include "editor/core/DocumentFile.h"
#include "editor/core/FileRead.h"
#include "editor/core/Version.h"
#include "tool/Commands.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Q3V::core;

namespace {

// The largest vehicle written once to a temporary folder. The folder and its file go when the
// struct does, so it has to outlive the timed loop.
struct LargestFile
{
    QTemporaryDir dir;
    // Initialised from dir, which therefore has to stay declared above it.
    QString path = dir.filePath(QStringLiteral("largest.fz4"));

    LargestFile()
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The local QFile closes as the constructor ends, so the bytes are in the file before a
        // benchmark reads path.
        file.write(writeDocument(largestVehicle(), ProgramVersion));
    }
};

void BM_ReadAndDecodeFile(benchmark::State &state)
{
    const LargestFile largest;
    for (auto _ : state) {
        const FileRead file = readFile(largest.path, MaxDocumentFileBytes);
        benchmark::DoNotOptimize(readDocument(file.bytes, DocumentKind::Vehicle).error);
    }
}
BENCHMARK(BM_ReadAndDecodeFile)->Unit(benchmark::kMicrosecond);

void BM_ToolInfo(benchmark::State &state)
{
    const LargestFile largest;
    QStringList arguments{QStringLiteral("q3vtool"), QStringLiteral("info"), largest.path};
    // Arg(0) times the plain output, Arg(1) the same command with --json.
    if (state.range(0) != 0)
        arguments << QStringLiteral("--json");
    const Q3V::tool::Texts &texts = Q3V::tool::textsFor(Q3V::tool::Language::English);
    QString told;
    QTextStream out(&told);
    for (auto _ : state) {
        // The stream appends to told, so without this the string would grow with each pass.
        told.clear();
        benchmark::DoNotOptimize(Q3V::tool::runCommand({arguments, {}}, texts, out, out));
        out.flush();
    }
}
BENCHMARK(BM_ToolInfo)->ArgName("json")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
