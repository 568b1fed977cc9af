// Reading and writing the largest field block, 57,344 pixels, beside a plain
// copy of the same bytes.
#include "bench/PlainCopy.h"
#include "paintfield/core/BlockCodec.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

using namespace Revadov::core;

namespace {

// The generator has a fixed seed, so every run and every benchmark here works on the same 57,344
// pixels. The mask leaves the top bit clear, so no value is negative.
PixelGrid largestGrid()
{
    PixelGrid grid(1024, 56);
    QRandomGenerator random(7);
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            grid[x][y] = qint32(random.generate() & 0x66FFFFFFu);
    return grid;
}

// The argument picks the block order through state.range(0): 0 gives Rows and 1 gives Columns.
void orders(benchmark::internal::Benchmark *b) { b->ArgName("columns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond); }

void BM_BlockWrite(benchmark::State &state)
{
    const PixelGrid grid = largestGrid();
    const BlockOrder order = state.range(0) ? BlockOrder::Columns : BlockOrder::Rows;
    QByteArray out;
    for (auto _ : state) {
        // appendBlock adds to the end, so without this the array would grow with every round.
        // Clearing also gives up the buffer, so allocating it anew is part of the timed work.
        out.clear();
        appendBlock(out, grid, order);
        benchmark::DoNotOptimize(out.constData());
    }
    // The rate is reckoned from maxBlockBytes, not from the length of out, whereas the read below
    // counts the bytes it was given.
    state.SetBytesProcessed(state.iterations() * maxBlockBytes(1024, 56));
}
BENCHMARK(BM_BlockWrite)->Apply(orders);

void BM_BlockRead(benchmark::State &state)
{
    const BlockOrder order = state.range(0) ? BlockOrder::Columns : BlockOrder::Rows;
    QByteArray data;
    appendBlock(data, largestGrid(), order);
    // Built once, outside the loop, so that creating the grid is not timed as reading.
    PixelGrid grid(1024, 56);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readBlock(data, order, grid));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_BlockRead)->Apply(orders);

void BM_PlainCopyOfABlock(benchmark::State &state)
{
    QByteArray data;
    appendBlock(data, largestGrid(), BlockOrder::Rows);
    copyBytesOnce(state, data);
}
BENCHMARK(BM_PlainCopyOfABlock)->Unit(benchmark::kMicrosecond);

} // namespace
