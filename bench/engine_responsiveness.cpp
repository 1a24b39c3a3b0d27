// How long the saver's messages wait while a load runs, and how long a load
// goes on after a quit request, on the real clock: for the largest
// photograph, for a hostile file that claims a huge baseline picture around
// 64 x 64 pixels of data, and for a legal 125-byte file that claims one. A
// key press waits at most the longest gap (plus one timer tick of 1 ms here)
// before the saver's window procedure sees it; the saver then asks the
// engine to quit and closes when the load returns.
//
// Each benchmark reports max_gap_ms (the longest gap), load_ms and cpu_ms
// (the wall and CPU time of a whole load), gaps (the number of gaps
// measured), quit_ms: the longest time from a quit request to the load's
// return, the request made at each tenth of the load's length, and end_ms:
// the engine's clean-up (DOCLEANUP) just after a whole load, what a key
// then waits for in the engine. The whole load is timed as the saver's
// first, from the engine's start.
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
    // A quit request is made at the first tick at or after this moment.
    bool quitPending = false;
    Clock::time_point quitAt;
    Clock::time_point quitMade;
};
GapLog gapLog;

LRESULT GapWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && gapLog.running) {
        Clock::time_point now = Clock::now();
        gapLog.longest = std::max(gapLog.longest, std::chrono::duration<double>(now - gapLog.last).count());
        gapLog.last = now;
        ++gapLog.gaps;
        if (gapLog.quitPending && now >= gapLog.quitAt) {
            gapLog.quitPending = false;
            gapLog.quitMade = Clock::now();
            REQUESTTOQUIT(hwnd);
        }
        return 0;
    }
    if (message == WM_CLOSE) return 0;  // the engine's close after a stopped load
    return BenchWindowProc(hwnd, message, wParam, lParam);
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One load; with `quitAfter` a quit request that many seconds into it.
// The load's wall time, and its CPU time in `cpu`.
double TimedLoad(HWND window, SaverSettings& settings, double* cpu, double quitAfter = -1) {
    Clock::time_point start = Clock::now();
    gapLog = GapLog{start,
                    0,
                    0,
                    true,
                    quitAfter >= 0,
                    start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(quitAfter))};
    double cpuStart = CpuSeconds();
    INITJPEG(window, &settings);
    *cpu = CpuSeconds() - cpuStart;
    gapLog.running = false;
    Pump();
    quillom::engine.flags.quitRequested = 0;  // the saver would be closing now
    return Seconds(start);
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
    double longest = 0, total = 0, cpuTotal = 0, quitLongest = 0, endLongest = 0;
    int gaps = 0;
    for (auto _ : state) {
        // Each measured load starts as the saver's first does, on the
        // engine's first block.
        DOCLEANUP(window);
        DOSTARTUP(window);
        double cpu = 0;
        double load = TimedLoad(window, settings, &cpu);
        total += load;
        cpuTotal += cpu;
        longest = std::max(longest, gapLog.longest);
        gaps += gapLog.gaps;
        Clock::time_point cleanUp = Clock::now();
        DOCLEANUP(window);
        endLongest = std::max(endLongest, Seconds(cleanUp));
        DOSTARTUP(window);
        TimedLoad(window, settings, &cpu);  // the picture of the load again, for the requests below
        for (int tenth = 0; tenth < 10; ++tenth) {
            TimedLoad(window, settings, &cpu, load * tenth / 10);
            if (gapLog.quitPending) continue;  // the load ended before the request
            quitLongest = std::max(quitLongest, Seconds(gapLog.quitMade));
            longest = std::max(longest, gapLog.longest);
        }
    }
    KillTimer(window, kTimerId);
    DestroyWindow(window);
    double iterations = static_cast<double>(state.iterations());
    state.counters["max_gap_ms"] = 1000 * longest;
    state.counters["load_ms"] = 1000 * total / iterations;
    state.counters["cpu_ms"] = 1000 * cpuTotal / iterations;
    state.counters["quit_ms"] = 1000 * quitLongest;
    state.counters["end_ms"] = 1000 * endLongest;
    state.counters["gaps"] = gaps;
}

void RegisterAll() {
    static const std::string photo = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
    static const std::string hostile = WriteTemporary(ClaimedBaseline(65500, 5460));
    static const std::string minimal = WriteTemporary(testing_support::MinimalColourJpeg(65500, 5460));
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
            benchmark::RegisterBenchmark(("Minimal125Bytes65500x5460" + suffix).c_str(), Responsiveness, minimal,
                                         progressive, depth)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return engine_bench::RunBenchmarks(argc, argv, RegisterAll); }
