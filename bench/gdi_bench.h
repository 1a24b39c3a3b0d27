// What the GDI benchmarks share: a 1920 x 1080 screen of either depth, a DC
// on all of it, and the memcpy speed of the same bytes, measured in the same
// program, that every figure is compared with.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "gdi/window_dc.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_screen.h"

namespace gdi_bench {

inline constexpr INT16 kWidth = 1920;
inline constexpr INT16 kHeight = 1080;

inline void UseScreen(int depth) {
    platform::HostOptions options = platform::Options();
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.screenDepth = depth;
    platform::SetOptions(options);
    platform::ResetScreen();
}

inline HDC WholeScreenDC() {
    return platform::gdi::CreateWindowDeviceContext(HWND(), POINT{}, {RECT{0, 0, kWidth, kHeight}});
}

// Bytes per second of memcpy copying `bytes` between two buffers: the best
// of several rounds, each long enough to be timed.
inline double MemcpyBytesPerSecond(std::size_t bytes) {
    std::vector<char> from(bytes, 1), to(bytes, 0);
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        int copies = 0;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
            ++copies;
            elapsed = std::chrono::steady_clock::now() - start;
        } while (elapsed.count() < 0.05);
        best = std::max(best, double(bytes) * copies / elapsed.count());
    }
    return best;
}

// Runs the benchmark loop over `body` and returns its wall-clock seconds.
template <class Body>
double TimedLoop(benchmark::State& state, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports pixels per second (items) and the speed relative to memcpy of the
// destination's bytes (`vs_memcpy`: 1.0 is as fast as memcpy).
inline void Report(benchmark::State& state, std::size_t pixels, std::size_t bytesPerPixel, double memcpyRate,
                   double seconds) {
    const double bytes = double(pixels) * double(bytesPerPixel) * double(state.iterations());
    state.SetItemsProcessed(std::int64_t(pixels) * state.iterations());
    state.SetBytesProcessed(std::int64_t(bytes));
    state.counters["vs_memcpy"] = seconds > 0 ? bytes / seconds / memcpyRate : 0;
}

inline std::size_t BytesPerPixel(int depth) { return depth == 8 ? 1 : 4; }

}  // namespace gdi_bench
