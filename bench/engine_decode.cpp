// The engine's decode passes and loads against bare libjpeg-turbo doing
// exactly what each pass asks of it, timed alternately in the same program.
// Every benchmark reports engine_ms, anchor_ms and their ratio. Passes and
// first previews also report floor_ms, the cheapest platform calls that
// write what the pass must write on the screen beyond the decode (the shown
// area once, and its off-screen copy), and floor_ratio, the ratio an engine
// with no overhead of its own would reach.
//
//   Pass/<photo>/scale:S/depth:D    one pass (open to return: the row table,
//                                   an idle message pump, band painting)
//   FirstPreview/<photo>/depth:D    the screen cleared and the 1/8 preview
//                                   pass, to its end (on the 8-bit screen
//                                   that includes the whole-preview paint)
//   ProgressiveLoad/<photo>/depth:D INITJPEG with Progressive set and the
//                                   paint that follows, against the same
//                                   sequence of bare passes
//   PumpOverhead/<photo>/scale:S    bare decode with the engine's idle pump
//                                   as progress monitor, against none
#include <string>
#include <vector>

#include "decode_pass.h"
#include "decode_workers.h"
#include "engine_bench.h"
#include "pass_plan.h"
#include "shown_size.h"

namespace {

using namespace engine_bench;
using quillom::engine;

INT16 ModeOf(int depth) { return depth == 8 ? quillom::kColourMode256 : quillom::kColourMode24; }

void DeletePassPalettes() {
    for (HPALETTE& palette : engine.picture.paletteByScale) {
        if (palette) DeleteObject(palette);
        palette = HPALETTE();
    }
}

// A pass as LoadPasses runs a refinement pass, without the size check; its
// decode starts on a worker as the pass starts (a load starts it earlier),
// when there are workers.
void EnginePass(HWND window, const Photo& photo, int scale, int depth) {
    PrepareEngine(photo.path, false);
    engine.flags.previewPass = 0;
    engine.flags.halfScaleNeeded = 1;
    quillom::StartPassDecode(static_cast<INT16>(scale), ModeOf(depth));
    quillom::DecodePass(window, static_cast<INT16>(scale), ModeOf(depth));
    DeletePassPalettes();
}

void ClearClientArea(HWND window) {
    HDC dc = GetDC(window);
    FillRect(dc, &engine.placement.clientRect, engine.settings.backgroundBrush);
    ReleaseDC(window, dc);
}

void EngineFirstPreview(HWND window, const Photo& photo, int depth) {
    PrepareEngine(photo.path, true);
    engine.flags.previewPass = 1;
    engine.flags.halfScaleNeeded = 0;
    if (depth == 24) ClearClientArea(window);
    quillom::DecodePass(window, quillom::kScaleEighth, ModeOf(depth));
    DeletePassPalettes();
}

struct PictureSize {
    WORD width = 0, height = 0;
};

PictureSize SizeOf(const char* path) {
    FILE* file = std::fopen(path, "rb");
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, file);
    jpeg_read_header(&d, TRUE);
    PictureSize size{static_cast<WORD>(d.image_width), static_cast<WORD>(d.image_height)};
    jpeg_destroy_decompress(&d);
    std::fclose(file);
    return size;
}

// The scales a progressive load decodes, as the passes decide them.
std::vector<int> DecodedScales(const char* path) {
    PictureSize size = SizeOf(path);
    quillom::ShownSize shown = quillom::ComputeShownSize(size.width, size.height, kScreenWidth, kScreenHeight, false);
    std::vector<int> scales;
    for (INT16 scale : {INT16(8), INT16(4), INT16(1), INT16(2)}) {
        if (quillom::ProgressiveLoadDecodes(scale, shown, size.width, size.height)) scales.push_back(scale);
    }
    return scales;
}

void Pass(benchmark::State& state, const Photo& photo, int scale, int depth) {
    HWND window = UseScreen(depth);
    ShownAreaWrites floor(window, false, true);
    CompareLoop(
        state, [&] { EnginePass(window, photo, scale, depth); }, [&] { BareDecode(photo.path, scale, depth == 8); },
        [&] { floor(); });
}

// On the 8-bit screen the preview is painted whole, through PAINTDIB, and
// copied; on the true-colour screen it is painted in bands and not copied.
void FirstPreview(benchmark::State& state, const Photo& photo, int depth) {
    HWND window = UseScreen(depth);
    ShownAreaWrites floor(window, true, depth == 8);
    CompareLoop(
        state, [&] { EngineFirstPreview(window, photo, depth); }, [&] { BareDecode(photo.path, 8, depth == 8); },
        [&] { floor(); });
}

void ProgressiveLoad(benchmark::State& state, const Photo& photo, int depth) {
    HWND window = UseScreen(depth);
    std::vector<int> scales = DecodedScales(photo.path);
    std::string sequence;
    for (int scale : scales) sequence += (sequence.empty() ? "1/" : " 1/") + std::to_string(scale);
    state.SetLabel(sequence);
    SaverSettings settings = SettingsFor(photo.path, true);
    CompareLoop(
        state,
        [&] {
            INITJPEG(window, &settings);
            Pump();
        },
        [&] {
            for (int scale : scales) BareDecode(photo.path, scale, depth == 8);
        });
}

void PumpOverhead(benchmark::State& state, const Photo& photo, int scale) {
    UseScreen(24);
    CompareLoop(
        state, [&] { BareDecode(photo.path, scale, false, true); }, [&] { BareDecode(photo.path, scale, false); });
}

void RegisterAll() {
    for (const Photo& photo : Photos()) {
        std::string name = photo.name;
        for (int depth : {24, 8}) {
            for (int scale : {8, 4, 2, 1}) {
                std::string id = "Pass/" + name + "/scale:" + std::to_string(scale) + "/depth:" + std::to_string(depth);
                benchmark::RegisterBenchmark(id.c_str(), Pass, photo, scale, depth)->UseManualTime()->MinTime(1.0);
            }
            benchmark::RegisterBenchmark(("FirstPreview/" + name + "/depth:" + std::to_string(depth)).c_str(),
                                         FirstPreview, photo, depth)
                ->UseManualTime()
                ->MinTime(1.0);
            benchmark::RegisterBenchmark(("ProgressiveLoad/" + name + "/depth:" + std::to_string(depth)).c_str(),
                                         ProgressiveLoad, photo, depth)
                ->UseManualTime()
                ->MinTime(2.0);
        }
        for (int scale : {8, 1}) {
            benchmark::RegisterBenchmark(("PumpOverhead/" + name + "/scale:" + std::to_string(scale)).c_str(),
                                         PumpOverhead, photo, scale)
                ->UseManualTime()
                ->MinTime(1.0);
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return engine_bench::RunBenchmarks(argc, argv, RegisterAll); }
