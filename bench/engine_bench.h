// What the engine benchmarks share: a headless 1920 x 1080 screen of either
// depth with a saver-like window (its paint handler is PAINTDIB), the
// photographs of the benchmarks, the bare libjpeg decode that every pass is
// compared with, the screen writes a pass cannot avoid, and timing helpers.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "decode_job.h"
#include "decode_pass_decoder.h"
#include "engine_state.h"
#include "jpeg_library.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_screen.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace engine_bench {

inline constexpr INT16 kScreenWidth = 1920;
inline constexpr INT16 kScreenHeight = 1080;

struct Photo {
    const char* name;
    const char* path;
};

// Photographs of 1920 x 1080 and more, baseline and progressive.
inline const std::vector<Photo>& Photos() {
    static const std::vector<Photo> photos = {
        {"1920x1080p", "/usr/share/backgrounds/mate/abstract/Elephants.jpg"},
        {"1920x1280", "/usr/share/backgrounds/mate/nature/Storm.jpg"},
        {"2560x1600", "/usr/share/backgrounds/mate/nature/Aqua.jpg"},
        {"3840x2160p", "/usr/share/backgrounds/mate/abstract/Elephants_3840x2160.jpg"},
        {"5640x3172p", "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"},
    };
    return photos;
}

inline LRESULT BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTDIB(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline void Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A topmost full-screen window of class `className` (registered on first use)
// with a black background and `procedure`, like the saver's window.
inline HWND CreateScreenWindow(const char* className, WNDPROC procedure) {
    WNDCLASS wc;
    wc.lpfnWndProc = procedure;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = className;
    RegisterClass(&wc);  // a second registration of the same class fails harmlessly
    return CreateWindowEx(WS_EX_TOPMOST, className, "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                          HWND(), HMENU(), HINSTANCE(), nullptr);
}

// The screen at `depth` (made afresh when the depth changes), the window on
// it and the engine started; returns the window.
inline HWND UseScreen(int depth) {
    static int currentDepth = 0;
    static HWND window;
    if (depth == currentDepth) return window;
    if (window) {
        DOCLEANUP(window);
        DestroyWindow(window);
    }
    platform::HostOptions options = platform::Options();
    options.display = platform::DisplayKind::Headless;
    options.simulatedClock = true;
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    options.screenDepth = depth;
    platform::SetOptions(options);
    platform::ResetScreen();
    quillom::ResetEngineState();
    window = CreateScreenWindow("EngineBenchWindow", BenchWindowProc);
    Pump();
    DOSTARTUP(window);
    currentDepth = depth;
    return window;
}

// The engine's settings as a load of `path` would copy them, the shown box
// the screen's size.
inline void PrepareEngine(const char* path, bool progressive) {
    quillom::CopiedSettings& e = quillom::engine.settings;
    std::memset(e.imagePath, 0, sizeof e.imagePath);
    std::strncpy(e.imagePath, path, sizeof e.imagePath - 1);
    e.xMax = kScreenWidth;
    e.yMax = kScreenHeight;
    e.stretchToMax = 0;
    e.progressive = progressive ? 1 : 0;
    e.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
    quillom::engine.placement.clientRect = {0, 0, kScreenWidth, kScreenHeight};
}

inline SaverSettings SettingsFor(const char* path, bool progressive) {
    SaverSettings settings{};
    std::strncpy(settings.imagePath, path, sizeof settings.imagePath - 1);
    settings.xMax = kScreenWidth;
    settings.yMax = kScreenHeight;
    settings.progressive = progressive ? 1 : 0;
    settings.step = 1;
    settings.moveType = kMoveFloat;
    settings.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
    return settings;
}

inline void PumpingMonitor(j_common_ptr) { Pump(); }

// One plain libjpeg decode of `path` at 1/`scale`: blue-green-red output, or
// two-pass quantised to 256 colours when `quantise` is set (grayscale files
// are always quantised, as the engine does), one row per call into a reused
// bottom-up buffer. With `pump` the progress monitor dispatches the queue as
// the engine's does.
inline void BareDecode(const char* path, int scale, bool quantise, bool pump = false) {
    static std::vector<JSAMPLE> buffer;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return;
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    progress.progress_monitor = PumpingMonitor;
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    if (pump) d.progress = &progress;
    jpeg_stdio_src(&d, file);
    jpeg_read_header(&d, TRUE);
    if (d.out_color_space == JCS_RGB) d.out_color_space = JCS_EXT_BGR;
    if (quantise || d.out_color_space == JCS_GRAYSCALE) d.quantize_colors = TRUE;
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(scale);
    jpeg_start_decompress(&d);
    std::size_t stride = (std::size_t(d.output_width) * d.output_components + 3) & ~std::size_t(3);
    if (buffer.size() < stride * d.output_height) buffer.resize(stride * d.output_height);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &buffer[stride * (d.output_height - 1 - d.output_scanline)];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(file);
    benchmark::DoNotOptimize(buffer.data());
}

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct NoFloor {
    void operator()() const {}
};

// Times `engine` and `anchor` alternately in every iteration; the iteration
// time is the engine's, and the counters give both means and their ratio.
// With a `floor`, timed after each engine run, the counters also give
// floor_ms and floor_ratio = (anchor + floor) / anchor: the least ratio an
// engine run that must also do the floor's work can reach.
template <class Engine, class Anchor, class Floor = NoFloor>
void CompareLoop(benchmark::State& state, Engine&& engine, Anchor&& anchor, Floor&& floor = Floor()) {
    constexpr bool kHasFloor = !std::is_same_v<std::decay_t<Floor>, NoFloor>;
    double engineTotal = 0, anchorTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        anchor();
        anchorTotal += Seconds(start);
        start = Clock::now();
        engine();
        double engineSeconds = Seconds(start);
        engineTotal += engineSeconds;
        state.SetIterationTime(engineSeconds);
        if constexpr (kHasFloor) {
            start = Clock::now();
            floor();
            floorTotal += Seconds(start);
        }
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = 1000 * engineTotal / n;
    state.counters["anchor_ms"] = 1000 * anchorTotal / n;
    state.counters["ratio"] = engineTotal / anchorTotal;
    if constexpr (kHasFloor) {
        state.counters["floor_ms"] = 1000 * floorTotal / n;
        state.counters["floor_ratio"] = (anchorTotal + floorTotal) / anchorTotal;
    }
}

// The screen writes a pass makes beyond the decode, done by the cheapest
// platform calls: the whole client area filled when `clear`, the shown
// picture's area filled once (what band painting writes) and, when `copy`,
// that area copied into a memory bitmap of its size (the off-screen copy),
// which is kept from run to run as the engine keeps its own. Each run uses
// the shown size and place that the engine's last run left. Make it after
// UseScreen: its memory bitmap belongs to the screen of that moment.
class ShownAreaWrites {
public:
    ShownAreaWrites(HWND window, bool clear, bool copy) : window_(window), clear_(clear), copy_(copy) {}
    ~ShownAreaWrites() {
        if (!memoryDC_) return;
        SelectObject(memoryDC_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(memoryDC_);
    }
    ShownAreaWrites(const ShownAreaWrites&) = delete;
    ShownAreaWrites& operator=(const ShownAreaWrites&) = delete;

    void operator()() {
        const quillom::PlacementAndMotion& e = quillom::engine.placement;
        HDC dc = GetDC(window_);
        if (clear_) FillRect(dc, &e.clientRect, HBRUSH(GetStockObject(BLACK_BRUSH)));
        const RECT shown{e.posX, e.posY, INT16(e.posX + e.shownWidth), INT16(e.posY + e.shownHeight)};
        FillRect(dc, &shown, HBRUSH(GetStockObject(GRAY_BRUSH)));
        if (copy_) {
            UseBitmapOf(dc, e.shownWidth, e.shownHeight);
            BitBlt(memoryDC_, 0, 0, e.shownWidth, e.shownHeight, dc, e.posX, e.posY, SRCCOPY);
        }
        ReleaseDC(window_, dc);
    }

private:
    void UseBitmapOf(HDC dc, INT16 width, INT16 height) {
        if (!memoryDC_) memoryDC_ = CreateCompatibleDC(dc);
        if (bitmap_ && width == width_ && height == height_) return;
        HBITMAP fresh = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ before = SelectObject(memoryDC_, fresh);
        if (bitmap_) {
            DeleteObject(bitmap_);
        } else {
            previous_ = before;
        }
        bitmap_ = fresh;
        width_ = width;
        height_ = height;
    }

    HWND window_;
    bool clear_, copy_;
    HDC memoryDC_{};
    HBITMAP bitmap_{};
    HGDIOBJ previous_{};
    INT16 width_ = 0, height_ = 0;
};

// The whole main of a benchmark program whose benchmarks `registerAll`
// registers when it runs. --decode_workers=N limits the engine's decode
// workers to N (0: every pass decodes in order on the program's thread).
inline int RunBenchmarks(int argc, char** argv, void (*registerAll)()) {
    constexpr const char* kWorkers = "--decode_workers=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kWorkers, std::strlen(kWorkers)) != 0) continue;
        quillom::SetDecodeWorkerLimit(std::atoi(argv[i] + std::strlen(kWorkers)));
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace engine_bench
