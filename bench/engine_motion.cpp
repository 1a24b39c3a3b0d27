// One motion step (MOVETHEWINDOW: banner, block copy, two fills) of a
// 1280 x 853 picture on a 1920 x 1080 screen, against a row-wise memcpy of
// the picture's bytes into a screen-sized frame, measured in the same
// program. `step_vs_memcpy` is the time of a step over the time of the copy
// (the library prints it with a unit of seconds).
//
// The benchmark reaches the engine through its exported entry points only:
// the picture comes from INITJPEG of a flat gray baseline JPEG that is
// written here byte by byte.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace {

constexpr INT16 kScreenWidth = 1920;
constexpr INT16 kScreenHeight = 1080;
constexpr INT16 kPictureWidth = 1280;
constexpr INT16 kPictureHeight = 853;
constexpr std::size_t kRowBytes = std::size_t(kPictureWidth) * 4;

void PutMarker(std::string& out, BYTE code, std::initializer_list<BYTE> body) {
    const std::size_t length = body.size() + 2;
    out += char(0xFF);
    out += char(code);
    out += char(length >> 8);
    out += char(length & 0xFF);
    for (BYTE b : body) out += char(b);
}

// A one-component baseline JPEG whose every block has DC difference 0 and
// no AC coefficient: mid-gray. Both Huffman tables hold one code, "0", so a
// block is two zero bits.
std::string FlatGrayJpeg(INT16 width, INT16 height) {
    std::string out = "\xFF\xD8";
    std::initializer_list<BYTE> quant = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    PutMarker(out, 0xDB, quant);
    PutMarker(out, 0xC0,
              {8, BYTE(height >> 8), BYTE(height & 0xFF), BYTE(width >> 8), BYTE(width & 0xFF), 1, 1, 0x11, 0});
    PutMarker(out, 0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    PutMarker(out, 0xC4, {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    PutMarker(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
    const std::size_t blocks = std::size_t((width + 7) / 8) * std::size_t((height + 7) / 8);
    out.append((blocks * 2 + 7) / 8, '\0');
    out += "\xFF\xD9";
    return out;
}

std::string WriteTemporaryJpeg() {
    char path[] = "/tmp/engine_motion_XXXXXX";
    const int fd = mkstemp(path);
    const std::string jpeg = FlatGrayJpeg(kPictureWidth, kPictureHeight);
    if (fd < 0 || write(fd, jpeg.data(), jpeg.size()) != ssize_t(jpeg.size())) return "";
    close(fd);
    return path;
}

LRESULT BenchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND FullScreenWindow() {
    platform::HostOptions options = platform::Options();
    options.display = platform::DisplayKind::Headless;
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    options.screenDepth = 24;
    options.simulatedClock = true;
    platform::SetOptions(options);

    WNDCLASS wc;
    wc.lpfnWndProc = BenchWindowProc;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "MotionBenchWindow";
    RegisterClass(&wc);
    return CreateWindowEx(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                          HWND(), HMENU(), HINSTANCE(), nullptr);
}

// The engine started on the window with the picture loaded at its shown
// size, floating by 5 pixels; false when the load failed.
bool LoadPicture(HWND window, SaverSettings& settings) {
    const std::string path = WriteTemporaryJpeg();
    if (path.empty() || path.size() >= sizeof settings.imagePath) return false;
    settings.moveType = kMoveFloat;
    settings.step = 5;
    settings.xMax = kPictureWidth;
    settings.yMax = kPictureHeight;
    settings.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
    std::strcpy(settings.imagePath, path.c_str());
    DOSTARTUP(window);
    const WORD loaded = INITJPEG(window, &settings);
    std::remove(path.c_str());
    return loaded == 1;
}

// Copies the picture's rows into the frame at a place that moves like the
// picture does.
void CopyRows(const std::vector<std::uint32_t>& picture, std::vector<std::uint32_t>& frame, int shift) {
    const std::size_t left = 300 + std::size_t(shift);
    for (std::size_t row = 0; row < std::size_t(kPictureHeight); ++row)
        std::memcpy(&frame[(100 + row) * kScreenWidth + left], &picture[row * kPictureWidth], kRowBytes);
}

// Seconds of one row-wise copy: the best of several rounds, each long
// enough to be timed.
double RowMemcpySeconds() {
    std::vector<std::uint32_t> picture(std::size_t(kPictureWidth) * kPictureHeight, 0x00336699);
    std::vector<std::uint32_t> frame(std::size_t(kScreenWidth) * kScreenHeight);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        int copies = 0;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            CopyRows(picture, frame, copies % 200);
            benchmark::DoNotOptimize(frame.data());
            benchmark::ClobberMemory();
            ++copies;
            elapsed = std::chrono::steady_clock::now() - start;
        } while (elapsed.count() < 0.05);
        best = std::min(best, elapsed.count() / copies);
    }
    return best;
}

void BM_MotionStep(benchmark::State& state) {
    static const HWND window = FullScreenWindow();
    SaverSettings settings{};
    if (!LoadPicture(window, settings)) {
        state.SkipWithError("the picture could not be loaded");
        return;
    }
    const double memcpySeconds = RowMemcpySeconds();
    for (auto _ : state) benchmark::DoNotOptimize(MOVETHEWINDOW(window));
    state.SetBytesProcessed(std::int64_t(kRowBytes) * kPictureHeight * state.iterations());
    state.counters["step_vs_memcpy"] =
        benchmark::Counter(memcpySeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    DOCLEANUP(window);
}
BENCHMARK(BM_MotionStep)->UseRealTime();

void BM_RowMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> picture(std::size_t(kPictureWidth) * kPictureHeight, 0x00336699);
    std::vector<std::uint32_t> frame(std::size_t(kScreenWidth) * kScreenHeight);
    int copies = 0;
    for (auto _ : state) {
        CopyRows(picture, frame, copies++ % 200);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(kRowBytes) * kPictureHeight * state.iterations());
}
BENCHMARK(BM_RowMemcpy)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
