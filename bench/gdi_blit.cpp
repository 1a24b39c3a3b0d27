// BitBlt of the whole 1920 x 1080 screen to a memory bitmap and back,
// against memcpy of the destination's bytes.
#include "gdi_bench.h"

namespace {

// Both directions share one pair of DCs and only swap source and destination. The memcpy rate is
// taken for the destination's bytes: 1920 x 1080 x 4 = 8,294,400 at depth 24, and 2,073,600 at
// depth 8.
void BM_BitBlt(benchmark::State& state) {
    const int depth = int(state.range(0));
    const bool toScreen = state.range(1) != 0;
    gdi_bench::UseScreen(depth);
    const std::size_t pixels = std::size_t(gdi_bench::kWidth) * gdi_bench::kHeight;
    const double memcpyRate = gdi_bench::MemcpyBytesPerSecond(pixels * gdi_bench::BytesPerPixel(depth));
    HDC screen = gdi_bench::WholeScreenDC();
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, gdi_bench::kWidth, gdi_bench::kHeight);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HDC from = toScreen ? memory : screen;
    HDC to = toScreen ? screen : memory;
    const double seconds = gdi_bench::TimedLoop(
        state, [&] { BitBlt(to, 0, 0, gdi_bench::kWidth, gdi_bench::kHeight, from, 0, 0, SRCCOPY); });
    gdi_bench::Report(state, pixels, gdi_bench::BytesPerPixel(depth), memcpyRate, seconds);
    // A bitmap can't be deleted while a DC holds it, so the previous one goes back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    platform::gdi::DestroyWindowDeviceContext(screen);
}
BENCHMARK(BM_BitBlt)
    ->ArgNames({"depth", "to_screen"})
    ->Args({24, 0})
    ->Args({24, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
