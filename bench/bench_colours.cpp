// The colours of the largest vehicle (size 4 = 1024, 187,392 pixels), as the
// colour strip counts them each time it opens, beside reading every pixel once.
#include "bench/Fastest.h"
#include "bench/LargestVehicle.h"
#include "editor/core/DocumentColours.h"

#include <benchmark/benchmark.h>

using namespace Q3V::core;
using Revadov::core::PixelGrid;
using Revadov::core::Transparent;

namespace {

// The largest vehicle as an artist leaves it: transparent around, shapes of
// 40 colours of several types, each a rectangle of one value.
Document paintedVehicle()
{
    Document document = largestVehicle();
    QRandomGenerator random(5);
    for (PixelGrid &grid : document.fields) {
        grid.fill(Transparent);
        for (int shape = 0; shape < 200; ++shape) {
            const int left = int(random.bounded(grid.width()));
            const int top = int(random.bounded(grid.height()));
            const int right = std::min(grid.width(), left + 1 + int(random.bounded(40)));
            const int bottom = std::min(grid.height(), top + 1 + int(random.bounded(20)));
            const qint32 value =
                qint32(0x00203040u * quint32(random.bounded(40)) | (shape % 3 == 0 ? 0x61000000u : 0u));
            for (int x = left; x < right; ++x)
                for (int y = top; y < bottom; ++y)
                    grid[x][y] = value;
        }
    }
    return document;
}

const Document &documentFor(benchmark::State &state)
{
    static const Document random = largestVehicle();
    static const Document painted = paintedVehicle();
    return state.range(0) == 0 ? random : painted;
}

void BM_DocumentColours(benchmark::State &state)
{
    const Document &document = documentFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(documentColours(document));
}
BENCHMARK(BM_DocumentColours)
    ->ComputeStatistics("min", fastest)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The plain reference: every pixel read once.
void BM_ReadEveryPixel(benchmark::State &state)
{
    const Document &document = documentFor(state);
    for (auto _ : state) {
        quint32 sum = 0;
        for (const PixelGrid &grid : document.fields)
            for (const qint32 pixel : grid.columnMajor())
                sum += quint32(pixel);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadEveryPixel)
    ->ComputeStatistics("min", fastest)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
