// The colours of the largest vehicle (size 4 = 1024, 187,392 pixels), as the
// colour strip counts them each time it opens, beside reading every pixel once:
// on the calling thread alone and in twelve parts on the pool's threads.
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

// The largest vehicle, every pixel a multiple of one odd number chosen so that
// multiplying by the golden ratio's word brings the values together: a
// count that trusts a hash of the values crawls on it.
Document collidingVehicle()
{
    Document document = largestVehicle();
    quint32 serial = 0;
    for (PixelGrid &grid : document.fields)
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = qint32(0x0E8B2F51u * ++serial);
    return document;
}

// kind 0: every pixel a random value, 1: painted, 2: values chosen to collide.
const Document &documentFor(benchmark::State &state)
{
    static const Document random = largestVehicle();
    static const Document painted = paintedVehicle();
    static const Document colliding = collidingVehicle();
    const Document *documents[] = {&random, &painted, &colliding};
    return *documents[state.range(0)];
}

void BM_DocumentColours(benchmark::State &state)
{
    const Document &document = documentFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(documentColours(document, MaxDocumentColours, int(state.range(1))));
}
BENCHMARK(BM_DocumentColours)
    ->ComputeStatistics("min", fastest)
    ->ArgNames({"kind", "parts"})
    ->ArgsProduct({{0, 1, 2}, {1, 12}})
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
    ->ArgName("kind")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

} // namespace
