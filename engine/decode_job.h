// One pass's decode on a worker thread: the worker opens the picture, makes
// the pass's output choice, decodes every row into a buffer of its own and
// publishes the rows one by one; the pass copies them into the DIB on the
// program's thread, where every platform call stays. A worker touches no
// platform call and no engine state.
//
// Like the pass, the worker leaves libjpeg by a longjmp into the one
// function that holds its setjmp; no object with a destructor lives between.
#pragma once

#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "coefficient_hooks.h"
#include "coefficient_share.h"
#include "decode_output_choice.h"
#include "engine_state.h"
#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

// What a job decodes, and the limits it keeps, all taken on the program's
// thread before the worker starts.
struct JobRequest {
    char imagePath[kLongPathBytes] = {};
    INT16 scale = kScaleFull;
    INT16 colourMode = kColourMode24;
    // A job started ahead of a progressive load's pass decodes only when the
    // load's size checks will have that pass decode.
    bool aheadOfProgressiveLoad = false;
    INT16 xMax = 0;
    INT16 yMax = 0;
    bool stretchToMax = false;
    std::uint64_t blockCap = 0;
    std::uint64_t decoderMemoryLimit = 0;
};

enum class JobState : int {
    Starting,
    // The pass decodes itself: the job was not needed, did not fit the
    // workers' memory, or was stopped before its decoder started.
    Declined,
    Decoding,
    Done,
    Failed,
};

// What the pass checks against its own header and writes into the DIB.
struct JobPicture {
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    std::uint32_t outWidth = 0;
    std::uint32_t outHeight = 0;
    std::uint32_t pixelBytes = 0;
    OutputChoice output;
    // The decoder's multi-scan reading and two-pass quantiser call the
    // progress monitor while it starts.
    bool startPumps = false;
    WORD colourCount = 0;
    BYTE colourMap[3][256] = {};
};

// A job's part in its load's coefficient share: the leader decodes the
// coefficients for every pass of the load, a follower takes them.
struct JobCoefficients {
    std::shared_ptr<CoefficientShare> share;
    // Joined and neither left nor gave yet.
    bool inShare = false;
    // The share gave nothing a follower could take: it decodes on its own.
    bool solo = false;
    // The decoder's client_data points here.
    CoefficientHooks hooks;
};

struct DecodeJob {
    JobRequest request;
    JobCoefficients coefficients;
    std::thread thread;
    std::atomic<JobState> state{JobState::Declined};
    std::atomic<bool> cancelled{false};
    // The worker has freed everything and is about to return.
    std::atomic<bool> ended{false};
    std::atomic<std::uint32_t> rowsReady{0};
    // The row count a waiting pass is to be woken at.
    std::atomic<std::uint32_t> wakeAtRows{UINT32_MAX};
    // Published with state Decoding; the result a failure gives the pass,
    // with state Failed.
    JobPicture picture;
    WORD failResult = 0;
    // The fatal libjpeg error a failure met, by its message code; -1 for a
    // file that kept the decoder warning or reading scans.
    int failMessageCode = -1;
    BYTE* rows = nullptr;
    std::uint64_t reservedBytes = 0;
    bool holdsDecodeSlot = false;
    // The pass is done with the rows (the program's thread's own).
    bool handedBack = false;
    std::uint64_t ticket = 0;
    // The first row the worker copied from the one before it (rows after the
    // file's data ran out); published before that row's predecessor.
    std::atomic<std::uint32_t> repeatsFrom{UINT32_MAX};
    std::mutex mutex;
    std::condition_variable changed;

    // The worker's own.
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errorManager{};
    jpeg_progress_mgr progress{};
    std::jmp_buf exitJump{};
    bool created = false;
    bool starting = false;
    FILE* file = nullptr;
};

// How many jobs decode at once (0: every pass decodes itself, in order).
// By default 2 on a machine with three or more cores, else 0.
int DecodeWorkerLimit();
void SetDecodeWorkerLimit(int limit);

// Starts `job`, never started before, for `request` on a worker thread;
// with `share`, the job is one of the decodes it was made for.
void StartJob(DecodeJob& job, const JobRequest& request, std::shared_ptr<CoefficientShare> share = nullptr);

// Asks the worker to stop at its next row or unit of input.
void CancelJob(DecodeJob& job);

// The pass is done with the job's rows: the worker stops if it still runs,
// frees them and ends; nothing waits for it.
void HandBackJob(DecodeJob& job);

// Cancels and waits for the worker's end.
void ReleaseJob(DecodeJob& job);

// Started and not handed back.
bool JobRunning(const DecodeJob& job);

// The worker has ended: joining it does not wait.
bool JobEnded(const DecodeJob& job);

// Waits until the job has left Starting, calling `keepWaiting` (when given)
// at least once and then every few milliseconds; the state, or Starting when
// `keepWaiting` returned false.
JobState AwaitJobStart(DecodeJob& job, bool (*keepWaiting)());

// Waits until row `row` (0 = top) is decoded: true then; false when the job
// failed before it. `whileWaiting` is called every few milliseconds.
bool AwaitJobRow(DecodeJob& job, std::uint32_t row, void (*whileWaiting)());

// Waits for the end of the decoder after the last row; the final state.
JobState AwaitJobEnd(DecodeJob& job, void (*whileWaiting)());

const BYTE* JobRow(const DecodeJob& job, std::uint32_t row);

// For the worker's own code: the way out of libjpeg, with the state the job
// ends in (Starting: it starts again on its own) and the pass's result.
[[noreturn]] void LeaveJob(DecodeJob& job, JobState state, WORD result);

// `bytes` of the job's reservation now belong to whatever calls the
// function returned, once, when it lets them go.
std::function<void()> TakeOverReservation(DecodeJob& job, std::uint64_t bytes);

}  // namespace quillom
