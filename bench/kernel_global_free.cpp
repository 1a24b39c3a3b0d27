// How long the program's thread waits to give back a large global block
// whose every page is in use: GlobalFree of the block (the saver's clean-up
// after a huge picture) and GlobalReAlloc of it down to 1 MiB (the next
// load's first pass), beside free() of the same bytes from malloc, the
// anchor, in the same program. Each case's time is that one call alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/memory.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A block of `bytes` with every page written.
HGLOBAL TouchedBlock(DWORD bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (auto* data = static_cast<BYTE*>(GlobalLock(block))) {
        std::memset(data, 1, bytes);
        GlobalUnlock(block);
    }
    return block;
}

// Times `giveBack` of a touched block of the case's size; the block is
// freed afterwards if it is still there.
void TimeGivingBack(benchmark::State& state, void (*giveBack)(HGLOBAL)) {
    const DWORD bytes = DWORD(state.range(0)) << 20;
    for (auto _ : state) {
        HGLOBAL block = TouchedBlock(bytes);
        if (!block) return state.SkipWithError("no block");
        Clock::time_point start = Clock::now();
        giveBack(block);
        state.SetIterationTime(Seconds(start));
        GlobalFree(block);
    }
}

void BM_GlobalFree(benchmark::State& state) {
    TimeGivingBack(state, [](HGLOBAL block) { GlobalFree(block); });
}

void BM_GlobalReAllocDownToOneMiB(benchmark::State& state) {
    TimeGivingBack(state, [](HGLOBAL block) { GlobalReAlloc(block, 1u << 20, GMEM_MOVEABLE); });
}

void BM_FreeAnchor(benchmark::State& state) {
    const std::size_t bytes = std::size_t(state.range(0)) << 20;
    for (auto _ : state) {
        void* data = std::malloc(bytes);
        if (!data) return state.SkipWithError("no memory");
        std::memset(data, 1, bytes);
        benchmark::DoNotOptimize(data);
        Clock::time_point start = Clock::now();
        std::free(data);
        state.SetIterationTime(Seconds(start));
    }
}

// Blocks of 1 GiB and 256 MiB (a block up to 256 MiB keeps its storage when
// it shrinks).
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("MiB")->Arg(1024)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

BENCHMARK(BM_GlobalFree)->Apply(Sizes);
BENCHMARK(BM_GlobalReAllocDownToOneMiB)->Apply(Sizes);
BENCHMARK(BM_FreeAnchor)->Apply(Sizes);

BENCHMARK_MAIN();
