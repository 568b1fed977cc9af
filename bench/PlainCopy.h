// The plain reference a reader or writer is measured against: copying the
// same bytes once.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstring>

inline void copyBytesOnce(benchmark::State &state, const QByteArray &bytes)
{
    QByteArray copy(bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.constData(), std::size_t(bytes.size()));
        benchmark::DoNotOptimize(copy.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
