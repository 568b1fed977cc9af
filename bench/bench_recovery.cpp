// A start with 2,000 locks that ended editors left in the recovery folder:
// the time the window's thread spends on the recovery (making it, taking
// what is left behind, handing the locks to the writing thread) and the
// clean-up that thread then does, beside taking and letting go of every one
// of those locks on the calling thread, which is what a start once cost.
#include "editor/tests/RecoveryFixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Q3V::Recovery;
using Q3VTest::leaveStaleLocks;

constexpr int StaleLocks = 2000;

std::unique_ptr<Recovery> startRecovery(const QString &folder)
{
    auto recovery = std::make_unique<Recovery>(
        folder, [] { return Q3VTest::WrittenAt; }, 3000, [] { return std::optional<Recovery::Work>(); });
    while (const std::optional<Recovery::LeftBehind> copy = recovery->takeLeftBehind())
        recovery->release(*copy);
    recovery->removeStaleLocks();
    return recovery;
}

void BM_RecoveryStartOnTheWindowThread(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        leaveStaleLocks(dir.path(), StaleLocks);
        state.ResumeTiming();
        std::unique_ptr<Recovery> recovery = startRecovery(dir.path());
        state.PauseTiming();
        recovery.reset(); // waits for the clean-up
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryStartOnTheWindowThread)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RecoveryStaleLockCleanUp(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        leaveStaleLocks(dir.path(), StaleLocks);
        state.ResumeTiming();
        startRecovery(dir.path()).reset();
    }
}
BENCHMARK(BM_RecoveryStaleLockCleanUp)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EveryStaleLockTakenOnOneThread(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        leaveStaleLocks(dir.path(), StaleLocks);
        state.ResumeTiming();
        for (int k = 0; k < StaleLocks; ++k) {
            QLockFile lock(QDir(dir.path()).filePath(QStringLiteral("ended%1.lock").arg(k)));
            lock.setStaleLockTime(0);
            benchmark::DoNotOptimize(lock.tryLock(0));
        }
    }
}
BENCHMARK(BM_EveryStaleLockTakenOnOneThread)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
