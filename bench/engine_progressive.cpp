// What a user sees of Progressive on progressive-coded photographs shown on
// a 1920 x 1080 screen: the finished picture of a load with Progressive set
// against the same load with it off, and the first preview against that
// load too, timed alternately in the same program.
//
//   FinishedPicture/<photo>/depth:D  INITJPEG and the paint that follows,
//                                    Progressive on (engine) and off
//                                    (anchor); ratio = on / off
//   preview_ms, preview_ratio        the end of the 1/8 pass of the
//                                    progressive load, and that over the
//                                    load with Progressive off
//   passes_from_workers              passes per load that took their rows
//                                    from a decode on a worker
//
// --decode_workers=N limits the workers (0: every pass in order).
#include <string>

#include "bench_photos.h"
#include "decode_pass.h"
#include "decode_workers.h"
#include "engine_bench.h"

namespace {

using namespace engine_bench;

Clock::time_point loadStart;
double previewSeconds = 0;

void NotePassEnd(INT16 scale, WORD) {
    if (scale == quillom::kScaleEighth) previewSeconds = Seconds(loadStart);
}

double TimedLoad(HWND window, SaverSettings& settings) {
    loadStart = Clock::now();
    INITJPEG(window, &settings);
    Pump();
    return Seconds(loadStart);
}

void FinishedPicture(benchmark::State& state, const std::string& path, int depth) {
    HWND window = UseScreen(depth);
    SaverSettings on = SettingsFor(path.c_str(), true);
    SaverSettings off = SettingsFor(path.c_str(), false);
    quillom::passEnded = NotePassEnd;
    double onTotal = 0, offTotal = 0, previewTotal = 0;
    std::uint64_t takenBefore = quillom::PassesTakenFromWorkers();
    for (auto _ : state) {
        offTotal += TimedLoad(window, off);
        double seconds = TimedLoad(window, on);
        onTotal += seconds;
        previewTotal += previewSeconds;
        state.SetIterationTime(seconds);
    }
    quillom::passEnded = nullptr;
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = 1000 * onTotal / n;
    state.counters["anchor_ms"] = 1000 * offTotal / n;
    state.counters["ratio"] = onTotal / offTotal;
    state.counters["preview_ms"] = 1000 * previewTotal / n;
    state.counters["preview_ratio"] = previewTotal / offTotal;
    state.counters["passes_from_workers"] = double(quillom::PassesTakenFromWorkers() - takenBefore) / n;
}

void RegisterAll() {
    for (const bench_photos::MadePhoto& photo : bench_photos::ProgressivePhotos()) {
        for (int depth : {24, 8}) {
            std::string id = std::string("FinishedPicture/") + photo.name + "/depth:" + std::to_string(depth);
            benchmark::RegisterBenchmark(id.c_str(), FinishedPicture, photo.path, depth)
                ->UseManualTime()
                ->MinTime(3.0)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return engine_bench::RunBenchmarks(argc, argv, RegisterAll); }
