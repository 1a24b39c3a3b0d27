// StretchDIBits into the whole 1920 x 1080 screen: 8-bit and 24-bit DIBs on
// the true-colour screen, 8-bit DIBs on the 8-bit screen through a realized
// palette; 1:1, enlarged 8 times, shrunk 2 times. Compared with memcpy of
// the destination's bytes.
#include <cstdint>

#include "gdi_bench.h"

namespace {

// Positive values divide the screen size to get the DIB's size and negative ones multiply it.
enum Scale : int { kOneToOne = 1, kEnlarge8 = 8, kShrink2 = -2 };

// A packed DIB of noise-like pixels (so no run of equal pixels helps).
std::vector<std::uint8_t> MakeDib(int width, int height, int bitCount) {
    // DIB rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 * 4 = 32
    // bytes.
    const std::size_t stride = (std::size_t(width) * bitCount + 31) / 32 * 4;
    const std::size_t table = bitCount == 8 ? 256 * 4 : 0;
    std::vector<std::uint8_t> block(40 + table + stride * std::size_t(height));
    BITMAPINFOHEADER header{
        40, width, height, 1, WORD(bitCount), BI_RGB, DWORD(stride * height), 11808, 11808, bitCount == 8 ? 256u : 0u,
        0};
    std::memcpy(block.data(), &header, sizeof header);
    for (int i = 0; i < int(table / 4); ++i) {
        // RGBQUAD runs blue, green, red. The cast wraps the red value: entry 100 gets 700 mod 256
        // = 188.
        const RGBQUAD q{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
        std::memcpy(block.data() + 40 + 4 * i, &q, 4);
    }
    std::uint32_t seed = 12345;
    for (std::size_t i = 40 + table; i < block.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is kept because the low bits of such a generator repeat after short
        // periods.
        block[i] = std::uint8_t(seed >> 24);
    }
    return block;
}

// Needs an 8-bit DIB from MakeDib, as it reads 256 table entries straight after the 40-byte
// header. The caller deletes the palette.
HPALETTE PaletteOf(const std::vector<std::uint8_t>& dib) {
    std::vector<std::uint8_t> block(4 + 256 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* q = dib.data() + 40 + 4 * i;
        // The table's blue, green, red order is turned into the palette's red, green, blue.
        logical->palPalEntry[i] = {q[2], q[1], q[0], 0};
    }
    return CreatePalette(logical);
}

void BM_StretchDIBits(benchmark::State& state) {
    const int screenDepth = int(state.range(0));
    const int dibBits = int(state.range(1));
    const int scale = int(state.range(2));
    gdi_bench::UseScreen(screenDepth);
    // The source size that fills the screen at this scale: 8 gives 240 x 135, -2 gives 3840 x
    // 2160. Both sides still fit the INT16 casts below.
    const int w = scale > 0 ? gdi_bench::kWidth / scale : gdi_bench::kWidth * -scale;
    const int h = scale > 0 ? gdi_bench::kHeight / scale : gdi_bench::kHeight * -scale;
    const std::vector<std::uint8_t> dib = MakeDib(w, h, dibBits);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const void* bits = dib.data() + 40 + (dibBits == 8 ? 1024 : 0);
    const std::size_t pixels = std::size_t(gdi_bench::kWidth) * gdi_bench::kHeight;
    const double memcpyRate = gdi_bench::MemcpyBytesPerSecond(pixels * gdi_bench::BytesPerPixel(screenDepth));
    HDC dc = gdi_bench::WholeScreenDC();
    // When shrinking, this mode drops the surplus rows and columns instead of combining their
    // pixels.
    SetStretchBltMode(dc, COLORONCOLOR);
    HPALETTE palette = dibBits == 8 ? PaletteOf(dib) : HPALETTE();
    if (palette) {
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    // The palette is realized once before the loop, so its cost stays out of the figures.
    const double seconds = gdi_bench::TimedLoop(state, [&] {
        StretchDIBits(dc, 0, 0, gdi_bench::kWidth, gdi_bench::kHeight, 0, 0, INT16(w), INT16(h), bits, info,
                      DIB_RGB_COLORS, SRCCOPY);
    });
    gdi_bench::Report(state, pixels, gdi_bench::BytesPerPixel(screenDepth), memcpyRate, seconds);
    if (palette) {
        // The default palette is selected first so that the DC no longer holds the one being
        // deleted.
        SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(palette);
    }
    platform::gdi::DestroyWindowDeviceContext(dc);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (const auto& [screen, dib] : {std::pair{24, 8}, std::pair{24, 24}, std::pair{8, 8}}) {
        // Three screen and DIB pairs at three scales give nine cases. The argument order must
        // match the range indexes read in BM_StretchDIBits.
        for (int scale : {kOneToOne, kEnlarge8, kShrink2}) b->Args({screen, dib, scale});
    }
}
BENCHMARK(BM_StretchDIBits)->ArgNames({"screen", "dib", "scale"})->Apply(Cases)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
