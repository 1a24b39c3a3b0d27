// Peak memory of one load: a 5640 x 3172 photograph on a 1920 x 1080 screen.
// Run one benchmark per process (the peak is the process's), for example
//   bench_engine_memory --benchmark_filter='PeakMemory/progressive:1/depth:24'
// peak_mib is the process's peak resident memory after the load, base_mib
// the peak before it (the screen, the libraries), added_mib the difference.
#include <sys/resource.h>

#include <string>

#include "engine_bench.h"

namespace {

using namespace engine_bench;

constexpr const char* kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PeakMemory(benchmark::State& state, bool progressive, int depth) {
    HWND window = UseScreen(depth);
    Pump();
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

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
