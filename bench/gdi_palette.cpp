// Palette work on the 8-bit screen when a new picture arrives: its 256-colour
// palette realized in the foreground (new colours every time, as after a
// quantised pass of another photograph), realized in the background, and the
// first StretchDIBits of a DIB with that colour table. Figures are times per
// call; none of them depends on the picture's size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi_bench.h"

namespace {

// 256 colours unlike those of the previous call.
std::vector<PALETTEENTRY> FreshColours() {
    static std::uint32_t seed = 1;
    std::vector<PALETTEENTRY> entries(256);
    for (PALETTEENTRY& e : entries) {
        seed = seed * 1664525u + 1013904223u;
        e = {BYTE(seed >> 24), BYTE(seed >> 16), BYTE(seed >> 8), 0};
    }
    return entries;
}

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    std::vector<BYTE> block(4 + entries.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = WORD(entries.size());
    std::memcpy(logical->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(logical);
}

// A 16 x 16 DIB showing each table colour once.
struct TableDib {
    BITMAPINFOHEADER header{40, 16, 16, 1, 8, BI_RGB, 256, 0, 0, 256, 0};
    RGBQUAD table[256];
    BYTE bits[256];

    explicit TableDib(const std::vector<PALETTEENTRY>& entries) {
        for (int i = 0; i < 256; ++i) {
            table[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
            bits[i] = BYTE(i);
        }
    }
};

void Realize(benchmark::State& state, BOOL background, bool paint) {
    gdi_bench::UseScreen(8);
    HDC dc = gdi_bench::WholeScreenDC();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<PALETTEENTRY> entries = FreshColours();
        HPALETTE palette = MakePalette(entries);
        const TableDib dib(entries);
        state.ResumeTiming();
        SelectPalette(dc, palette, background);
        RealizePalette(dc);
        if (paint) {
            StretchDIBits(dc, 0, 0, 16, 16, 0, 0, 16, 16, dib.bits, reinterpret_cast<const BITMAPINFO*>(&dib),
                          DIB_RGB_COLORS, SRCCOPY);
        }
        state.PauseTiming();
        SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(palette);
        state.ResumeTiming();
    }
    platform::gdi::DestroyWindowDeviceContext(dc);
}

void BM_RealizeNewPaletteForeground(benchmark::State& state) { Realize(state, FALSE, false); }
void BM_RealizeNewPaletteBackground(benchmark::State& state) { Realize(state, TRUE, false); }
void BM_RealizeBackgroundAndPaint(benchmark::State& state) { Realize(state, TRUE, true); }
BENCHMARK(BM_RealizeNewPaletteForeground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealizeNewPaletteBackground)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealizeBackgroundAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
