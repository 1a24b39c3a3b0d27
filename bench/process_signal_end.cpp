// How long the saver takes to end on SIGTERM while it loads a large
// photograph (8000 x 6000): the whole qjpeg process, headless on the real
// clock, from the signal to its exit (which must be code 0). The signal comes
// halfway through the load; a whole run of the same load without a signal is
// timed alongside, as the anchor.
//
// Each benchmark's time is the signal to the exit; load_ms is the whole run
// of the load without a signal, measured once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "jpeg_fixtures.h"

extern char** environ;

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

std::string Saver() {
    std::vector<char> path(4096);
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string self(path.data(), n > 0 ? std::size_t(n) : 0);
    return self.substr(0, self.rfind('/')) + "/qjpeg";
}

// A large photograph-like picture and settings that load it at once.
void Prepare(bool progressive) {
    std::string picture = Folder() + "/large.jpg";
    testing_support::JpegSpec desc;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.progressive = progressive;
    desc.pixel = [](int x, int y) {
        return testing_support::Rgb{std::uint8_t(x * 7 + y), std::uint8_t(x ^ y), std::uint8_t(y * 3)};
    };
    testing_support::WriteJpeg(picture, desc);
    std::ofstream(Folder() + "/control.ini")
        << "[ScreenSaver.Quillomere]\nIntro=0\nCurrent Directory=" << Folder()
        << "\nCurrent Image=large.jpg\nProgressive=" << (progressive ? 1 : 0) << "\n";
}

// A saver run on the real clock, or one on the simulated clock that ends at
// its timeout once the load is done (that clock stands still while the
// program computes).
pid_t Start(bool untilLoaded) {
    std::vector<std::string> args = {Saver(), "--display=headless", "--screen=1920x1080x24", "--windir=" + Folder()};
    if (untilLoaded) {
        args.insert(args.end(), {"--clock=simulated", "--timeout=0.01"});
    } else {
        args.push_back("--clock=real");
    }
    args.push_back("/s");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The whole run of a load, from the start of the process to its end.
double LoadMs() {
    Clock::time_point start = Clock::now();
    pid_t pid = Start(true);
    if (pid < 0) return -1;
    WaitFor(pid);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

}  // namespace

BENCHMARK_MAIN();
