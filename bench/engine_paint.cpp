// PAINTDIB against a memcpy of the destination's bytes (the shown size at 4
// bytes a pixel on the 32-bit screen), timed alternately in the same program.
//
//   PaintStretchedPreview   the 1/8 preview of a 1920 x 1280 photograph
//                           (240 x 160) stretched to 1280 x 853
//   PaintOneToOne           a 1920 x 1080 24-bit DIB at its own size
//
// Each reports engine_ms, anchor_ms (the memcpy) and their ratio.
#include <cstring>
#include <vector>

#include "decode_pass.h"
#include "engine_bench.h"

namespace {

using namespace engine_bench;
using quillom::engine;

// Decodes `path` at 1/`scale` into the DIB as a finished load leaves it, then
// sets the shown size to width × height at the top-left corner.
void PrepareDib(HWND window, const char* path, int scale, INT16 width, INT16 height) {
    PrepareEngine(path, false);
    engine.flags.previewPass = 0;
    engine.flags.halfScaleNeeded = 1;
    quillom::DecodePass(window, static_cast<INT16>(scale), quillom::kColourMode24);
    for (HPALETTE& palette : engine.picture.paletteByScale) {
        if (palette) DeleteObject(palette);
        palette = HPALETTE();
    }
    engine.flags.imageReady = 1;
    engine.placement.shownWidth = width;
    engine.placement.shownHeight = height;
    engine.placement.posX = 0;
    engine.placement.posY = 0;
}

void PaintAgainstMemcpy(benchmark::State& state, const char* path, int scale, INT16 width, INT16 height) {
    HWND window = UseScreen(24);
    PrepareDib(window, path, scale, width, height);
    std::size_t bytes = std::size_t(width) * height * 4;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    CompareLoop(
        state,
        [&] {
            InvalidateRect(window, nullptr, FALSE);
            PAINTDIB(window);
        },
        [&] {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
}

void PaintStretchedPreview(benchmark::State& state) {
    PaintAgainstMemcpy(state, "/usr/share/backgrounds/mate/nature/Storm.jpg", 8, 1280, 853);
}
BENCHMARK(PaintStretchedPreview)->UseManualTime()->MinTime(1.0);

void PaintOneToOne(benchmark::State& state) {
    PaintAgainstMemcpy(state, "/usr/share/backgrounds/mate/abstract/Elephants.jpg", 1, 1920, 1080);
}
BENCHMARK(PaintOneToOne)->UseManualTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
