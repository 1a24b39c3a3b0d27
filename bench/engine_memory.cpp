// Peak memory of one load: a 5640 x 3172 photograph on a 1920 x 1080 screen.
// Each benchmark resets the process's peak resident memory first (Linux's
// clear_refs), so all of them can run in one process; peak_mib is the peak
// during the load, base_mib the resident memory before it (the screen, the
// libraries, what earlier loads keep for reuse), added_mib the difference.
// For the figures of a first load, run one benchmark per process, e.g.
//   bench_engine_memory --benchmark_filter='PeakMemory/progressive:1/depth:24'
#include <fstream>
#include <string>

#include "engine_bench.h"

namespace {

using namespace engine_bench;

constexpr const char* kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

// The peak resident memory so far (VmHWM), in MiB.
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
    }
    return 0;
}

// Makes the peak start again from the memory resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void PeakMemory(benchmark::State& state, bool progressive, int depth) {
    HWND window = UseScreen(depth);
    Pump();
    ResetPeak();
    double base = PeakMiB();
    SaverSettings settings = SettingsFor(kPhoto, progressive);
    for (auto _ : state) {
        benchmark::DoNotOptimize(INITJPEG(window, &settings));
        Pump();
    }
    double peak = PeakMiB();
    state.counters["base_mib"] = base;
    state.counters["peak_mib"] = peak;
    state.counters["added_mib"] = peak - base;
}

void RegisterAll() {
    for (bool progressive : {true, false}) {
        for (int depth : {24, 8}) {
            std::string name =
                "PeakMemory/progressive:" + std::to_string(progressive) + "/depth:" + std::to_string(depth);
            benchmark::RegisterBenchmark(name.c_str(), PeakMemory, progressive, depth)->Iterations(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return engine_bench::RunBenchmarks(argc, argv, RegisterAll); }
