// How long the saver takes to end while it loads: the whole qjpeg process,
// headless on the real clock, to its exit (which must be code 0).
//
// BM_SigtermDuringLoad: a large photograph (8000 x 6000), SIGTERM halfway
// through its load; its time is the signal to the exit, and load_ms the
// whole run of the load without a signal, measured once, as the anchor.
//
// BM_KeyDuringClaimedPicture: a legal 125-byte file claiming 65500 x 5460,
// a key (SPACE, from a script) at each tenth of the whole run of its load
// and once at 1.2 times it; during_ms is the longest time from a key during
// the load to the exit, after_ms the time from the key after it, on a
// 1920 x 1080 screen of the given depth. A key's time counts from the start
// of the process, so each figure also holds the program's own start-up.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "jpeg_fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 8000, kHeight = 6000;

// A folder of the benchmark's own for the picture and the settings, removed
// when the program ends.
struct TempFolder {
    std::string path;
    TempFolder() {
        char name[] = "/tmp/qjpeg-signal-bench-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

const std::string& Folder() {
    static TempFolder folder;
    return folder.path;
}

std::string Saver() { return bench_process::BesideThisProgram("qjpeg"); }

void WriteSettings(bool progressive) {
    std::ofstream(Folder() + "/control.ini")
        << "[ScreenSaver.Quillomere]\nIntro=0\nCurrent Directory=" << Folder()
        << "\nCurrent Image=picture.jpg\nProgressive=" << (progressive ? 1 : 0) << "\n";
}

// A large photograph-like picture and settings that load it at once.
void Prepare(bool progressive) {
    testing_support::JpegSpec desc;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.progressive = progressive;
    desc.pixel = [](int x, int y) {
        return testing_support::Rgb{std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3)};
    };
    testing_support::WriteJpeg(Folder() + "/picture.jpg", desc);
    WriteSettings(progressive);
}

// A saver run on the real clock, or one on the simulated clock that ends at
// its timeout once the load is done (that clock stands still while the
// program computes); with `script`, the run's timed input.
pid_t Start(bool untilLoaded, int depth = 24, const std::string& script = "") {
    std::vector<std::string> args = {Saver(), "--display=headless", "--screen=1920x1080x" + std::to_string(depth),
                                     "--windir=" + Folder()};
    if (!script.empty()) args.push_back("--script=" + script);
    if (untilLoaded) {
        args.insert(args.end(), {"--clock=simulated", "--timeout=0.01"});
    } else {
        args.push_back("--clock=real");
    }
    args.push_back("/s");
    return bench_process::SpawnQuietly(std::move(args));
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The whole run of a load, from the start of the process to its end.
double LoadMs(int depth = 24) {
    Clock::time_point start = Clock::now();
    pid_t pid = Start(true, depth);
    if (pid < 0) return -1;
    WaitFor(pid);
    return MsSince(start);
}

void BM_SigtermDuringLoad(benchmark::State& state) {
    Prepare(state.range(0) != 0);
    double load = LoadMs();
    // The signal comes halfway through the load.
    auto signalAfter = std::chrono::duration<double, std::milli>(load / 2);
    for (auto _ : state) {
        pid_t pid = Start(false);
        if (pid < 0) return state.SkipWithError("qjpeg did not start");
        std::this_thread::sleep_for(signalAfter);
        Clock::time_point signalled = Clock::now();
        kill(pid, SIGTERM);
        int code = WaitFor(pid);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - signalled).count());
        if (code != 0) return state.SkipWithError("qjpeg did not end with exit code 0");
    }
    state.counters["load_ms"] = load;
}
BENCHMARK(BM_SigtermDuringLoad)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// From the start of a run with a key at `keyMs` to its exit, less `keyMs`;
// negative when the run did not end with 0.
double KeyToExitMs(int depth, double keyMs) {
    const std::string script = Folder() + "/key.txt";
    std::ofstream(script) << keyMs / 1000 << " key SPACE\n";
    Clock::time_point start = Clock::now();
    pid_t pid = Start(false, depth, script);
    if (pid < 0 || WaitFor(pid) != 0) return -1;
    return MsSince(start) - keyMs;
}

void BM_KeyDuringClaimedPicture(benchmark::State& state) {
    const bool progressive = state.range(0) != 0;
    const int depth = int(state.range(1));
    std::ofstream(Folder() + "/picture.jpg", std::ios::binary) << testing_support::MinimalColourJpeg(65500, 5460);
    WriteSettings(progressive);
    const double load = LoadMs(depth);
    double during = 0, after = 0;
    for (auto _ : state) {
        double longest = 0;
        for (int tenth = 0; tenth <= 10; ++tenth) {
            double ms = KeyToExitMs(depth, load * tenth / 10);
            if (ms < 0) return state.SkipWithError("qjpeg did not end with exit code 0");
            longest = std::max(longest, ms);
        }
        double late = KeyToExitMs(depth, load * 1.2);
        if (late < 0) return state.SkipWithError("qjpeg did not end with exit code 0");
        during = std::max(during, longest);
        after = std::max(after, late);
        state.SetIterationTime(std::max(longest, late) / 1000);
    }
    state.counters["load_ms"] = load;
    state.counters["during_ms"] = during;
    state.counters["after_ms"] = after;
}
BENCHMARK(BM_KeyDuringClaimedPicture)
    ->ArgNames({"progressive", "depth"})
    ->ArgsProduct({{1, 0}, {24, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
