// FillRect over the whole 1920 x 1080 screen, against memcpy of its bytes.
#include "gdi_bench.h"

namespace {

void BM_FillRect(benchmark::State& state) {
    const int depth = int(state.range(0));
    gdi_bench::UseScreen(depth);
    const std::size_t pixels = std::size_t(gdi_bench::kWidth) * gdi_bench::kHeight;
    const double memcpyRate = gdi_bench::MemcpyBytesPerSecond(pixels * gdi_bench::BytesPerPixel(depth));
    HDC dc = gdi_bench::WholeScreenDC();
    // Two colours used in turn, so that each fill changes every pixel instead of writing the same
    // value again.
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(0, 0, 255)), CreateSolidBrush(RGB(255, 0, 0))};
    const RECT all{0, 0, gdi_bench::kWidth, gdi_bench::kHeight};
    int which = 0;
    // The xor runs before the index is used, so which goes 1, 0, 1: the first fill is red, the
    // next blue.
    const double seconds = gdi_bench::TimedLoop(state, [&] { FillRect(dc, &all, brushes[which ^= 1]); });
    gdi_bench::Report(state, pixels, gdi_bench::BytesPerPixel(depth), memcpyRate, seconds);
    // The brushes are passed to FillRect and never selected into the DC, so they can be deleted
    // directly.
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    platform::gdi::DestroyWindowDeviceContext(dc);
}
BENCHMARK(BM_FillRect)->ArgName("depth")->Arg(24)->Arg(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
