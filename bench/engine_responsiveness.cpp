// How long the saver's messages wait while a load runs: the longest gap
// between two dispatches of the engine's message pump, on the real clock,
// for the largest photograph and for a hostile file that claims a huge
// baseline picture. A key press waits at most that long (plus one timer
// tick of 1 ms here) before the saver's window procedure sees it.
//
// Each benchmark reports max_gap_ms (the longest gap), load_ms and gaps (the
// number of gaps measured).
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_bench.h"
#include "jpeg_fixtures.h"

namespace {

using namespace engine_bench;

constexpr UINT kTimerId = 7;

struct GapLog {
    Clock::time_point last;
    double longest = 0;
    int gaps = 0;
    bool running = false;
};
GapLog gapLog;

LRESULT GapWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && gapLog.running) {
        Clock::time_point now = Clock::now();
        gapLog.longest = std::max(gapLog.longest, std::chrono::duration<double>(now - gapLog.last).count());
        gapLog.last = now;
        ++gapLog.gaps;
        return 0;
    }
    return BenchWindowProc(hwnd, message, wParam, lParam);
}

// A baseline colour picture of 64 x 64 whose frame header claims
// `width` x `height`: the decoder fills the rest as corrupt data.
std::string ClaimedBaseline(int width, int height) {
    testing_support::JpegSpec grey;
    grey.width = 64;
    grey.height = 64;
    grey.quality = 75;
    grey.pixel = [](int, int) { return testing_support::Rgb{128, 128, 128}; };
    return testing_support::WithFrame(testing_support::MakeJpeg(grey), 8, width, height);
}

std::string WriteTemporary(const std::string& bytes) {
    char path[] = "/tmp/engine_responsiveness_XXXXXX";
    int fd = mkstemp(path);
    FILE* file = fdopen(fd, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

void Responsiveness(benchmark::State& state, std::string path, bool progressive, int depth) {
    UseScreen(depth);
    platform::HostOptions options = platform::Options();
    options.simulatedClock = false;
    options.timerTickMs = 1;
    platform::SetOptions(options);
    HWND window = CreateScreenWindow("GapWindow", GapWindowProc);
    Pump();
    SetTimer(window, kTimerId, 1, nullptr);
    SaverSettings settings = SettingsFor(path.c_str(), progressive);
    double longest = 0, total = 0;
    int gaps = 0;
    for (auto _ : state) {
        gapLog = GapLog{Clock::now(), 0, 0, true};
        Clock::time_point start = Clock::now();
        INITJPEG(window, &settings);
        total += Seconds(start);
        gapLog.running = false;
        longest = std::max(longest, gapLog.longest);
        gaps += gapLog.gaps;
        Pump();
    }
    KillTimer(window, kTimerId);
    DestroyWindow(window);
    state.counters["max_gap_ms"] = 1000 * longest;
    state.counters["load_ms"] = 1000 * total / static_cast<double>(state.iterations());
    state.counters["gaps"] = gaps;
}

void RegisterAll() {
    static const std::string photo = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
    static const std::string hostile = WriteTemporary(ClaimedBaseline(65500, 5460));
    for (int depth : {24, 8}) {
        for (bool progressive : {true, false}) {
            std::string suffix = "/progressive:" + std::to_string(progressive) + "/depth:" + std::to_string(depth);
            benchmark::RegisterBenchmark(("Photo5640x3172" + suffix).c_str(), Responsiveness, photo, progressive, depth)
                ->Iterations(2)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Claimed65500x5460" + suffix).c_str(), Responsiveness, hostile, progressive,
                                         depth)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return engine_bench::RunBenchmarks(argc, argv, RegisterAll); }
