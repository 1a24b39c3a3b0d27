#include "decode_job.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>

#include "decode_job_share.h"
#include "decode_pass_data_end.h"
#include "decode_pass_decoder.h"
#include "decode_pass_ink.h"
#include "decompress_span.h"
#include "pass_coefficients.h"
#include "pass_plan.h"
#include "picture_file.h"
#include "shown_size.h"

namespace quillom {
namespace {

constexpr auto kWaitSlice = std::chrono::milliseconds(2);
constexpr std::uint32_t kRowsPerWake = 16;

// The decode slots and the memory the running jobs hold, shared by all.
struct WorkerLimits {
    std::mutex mutex;
    std::condition_variable slotFreed;
    int limit = std::thread::hardware_concurrency() >= 3 ? 2 : 0;
    int decoding = 0;
    std::uint64_t reservedBytes = 0;
    // Jobs take their slots in the order they were started: the tickets of
    // those that have not taken one yet.
    std::uint64_t nextTicket = 0;
    std::set<std::uint64_t> waiting;
};

// Never destroyed: a worker may still end after the program's statics go.
WorkerLimits& limits = *new WorkerLimits;

DecodeJob& JobOf(j_common_ptr common) {
    return *static_cast<DecodeJob*>(static_cast<CoefficientHooks*>(common->client_data)->owner);
}

void Publish(DecodeJob& job, JobState state) {
    job.state.store(state, std::memory_order_release);
    std::lock_guard<std::mutex> lock(job.mutex);
    job.changed.notify_all();
}

// As the pass's own error exit: a picture whose every row was given keeps
// them; only its trailer was bad.
void JobErrorExit(j_common_ptr common) {
    (*common->err->output_message)(common);
    DecodeJob& job = JobOf(common);
    bool whole = job.rowsReady.load(std::memory_order_relaxed) == job.picture.outHeight && job.picture.outHeight;
    job.failMessageCode = common->err->msg_code;
    LeaveJob(job, whole ? JobState::Done : JobState::Failed, whole ? 1 : 0);
}

void JobWarning(j_common_ptr common, int level) {
    if (WarnedTooOften(common, level)) LeaveJob(JobOf(common), JobState::Failed, 0);
}

void JobMonitor(j_common_ptr common) {
    DecodeJob& job = JobOf(common);
    if (job.cancelled.load(std::memory_order_relaxed)) LeaveJob(job, JobState::Declined, 0);
    if (job.starting && job.decompress.input_scan_number > kMaxScans) LeaveJob(job, JobState::Failed, 0);
}

void CreateJobDecoder(DecodeJob& job) {
    job.decompress.err = jpeg_std_error(&job.errorManager);
    job.errorManager.error_exit = JobErrorExit;
    job.errorManager.output_message = DiscardMessage;
    job.errorManager.emit_message = JobWarning;
    job.progress.progress_monitor = JobMonitor;
    jpeg_create_decompress(&job.decompress);
    job.created = true;
    job.coefficients.hooks.owner = &job;
    job.coefficients.hooks.file = job.file;
    job.decompress.client_data = &job.coefficients.hooks;
    job.decompress.progress = &job.progress;
    job.decompress.mem->max_memory_to_use = static_cast<long>(job.request.decoderMemoryLimit);
}

ShownSize LoadShownSize(const jpeg_decompress_struct& d, const JobRequest& r) {
    return ComputeShownSize(static_cast<WORD>(d.image_width), static_cast<WORD>(d.image_height), r.xMax, r.yMax,
                            r.stretchToMax);
}

bool LoadDecodesAt(const jpeg_decompress_struct& d, const JobRequest& r, INT16 scale) {
    return ProgressiveLoadDecodes(scale, LoadShownSize(d, r), static_cast<WORD>(d.image_width),
                                  static_cast<WORD>(d.image_height));
}

bool PassDecodes(const DecodeJob& job, bool dataEndsEarly) {
    if (!job.request.aheadOfProgressiveLoad) return true;
    // The pass keeps the 1/8 picture of a file whose data ends early.
    if (dataEndsEarly) return false;
    return LoadDecodesAt(job.decompress, job.request, job.request.scale);
}

// A multi-scan file whose load decodes two or more of the later passes is
// entropy-decoded once, by the decode of the largest of them, when the
// decoder's memory holds that as it would hold its own arrays.
ShareRole ShareRoleFor(const DecodeJob& job) {
    const jpeg_decompress_struct& d = job.decompress;
    const JobRequest& r = job.request;
    if (!job.coefficients.inShare || job.coefficients.solo || !r.aheadOfProgressiveLoad || !CoefficientSharing())
        return ShareRole::None;
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&d))) return ShareRole::None;
    if (DecoderArrayBytes(d, true) > r.decoderMemoryLimit) return ShareRole::None;
    INT16 largest = 0;
    int decoded = 0;
    for (INT16 scale : {kScaleFull, kScaleHalf, kScaleQuarter}) {
        if (!LoadDecodesAt(d, r, scale)) continue;
        if (largest == 0) largest = scale;
        ++decoded;
    }
    if (decoded < 2) return ShareRole::None;
    return r.scale == largest ? ShareRole::Leader : ShareRole::Follower;
}

bool TakeDecodeSlot(DecodeJob& job) {
    std::unique_lock<std::mutex> lock(limits.mutex);
    limits.slotFreed.wait(lock, [&] {
        return job.cancelled.load() ||
               (limits.decoding < std::max(limits.limit, 1) && *limits.waiting.begin() == job.ticket);
    });
    limits.waiting.erase(job.ticket);
    if (job.cancelled.load()) {
        lock.unlock();
        limits.slotFreed.notify_all();
        return false;
    }
    ++limits.decoding;
    job.holdsDecodeSlot = true;
    return true;
}

// A job that ends without a slot lets the next one have its turn.
void LeaveSlotQueue(DecodeJob& job) {
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        if (limits.waiting.erase(job.ticket) == 0) return;
    }
    limits.slotFreed.notify_all();
}

void GiveBackDecodeSlot(DecodeJob& job) {
    if (!job.holdsDecodeSlot) return;
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        --limits.decoding;
    }
    job.holdsDecodeSlot = false;
    limits.slotFreed.notify_all();
}

// The job's rows and its decoder together, within what the block cap leaves
// beside every other job's.
bool ReserveMemory(DecodeJob& job, std::uint64_t bytes) {
    std::lock_guard<std::mutex> lock(limits.mutex);
    if (limits.reservedBytes + bytes > job.request.blockCap) return false;
    limits.reservedBytes += bytes;
    job.reservedBytes = bytes;
    return true;
}

void ReturnMemory(DecodeJob& job) {
    std::lock_guard<std::mutex> lock(limits.mutex);
    limits.reservedBytes -= job.reservedBytes;
    job.reservedBytes = 0;
}

// The output chosen and sized, the slot and memory taken, the rows' buffer
// made; false when the pass is better off decoding itself.
bool PrepareOutput(DecodeJob& job, bool dataEndsEarly) {
    jpeg_decompress_struct& d = job.decompress;
    JobPicture& p = job.picture;
    if (!ChooseOutput(d, job.request.scale, job.request.colourMode, dataEndsEarly, &p.output) || p.output.quantisesInk)
        return false;
    p.imageWidth = d.image_width;
    p.imageHeight = d.image_height;
    p.outWidth = d.output_width;
    p.outHeight = d.output_height;
    p.pixelBytes = OutputPixelBytes(d, p.output);
    p.startPumps = StartCallsMonitor(d);
    std::uint64_t rowBytes = std::uint64_t(p.outWidth) * p.pixelBytes;
    std::uint64_t rowsBytes = rowBytes * p.outHeight;
    if (rowsBytes == 0 || rowsBytes > job.request.blockCap || rowsBytes > SIZE_MAX) return false;
    ShareRole role = ShareRoleFor(job);
    // A follower's work is its output alone: it takes no decode slot, and
    // waits for the leader outside the queue for one.
    if (role == ShareRole::Follower) {
        LeaveSlotQueue(job);
    } else if (!TakeDecodeSlot(job)) {
        return false;
    }
    if (!ReserveMemory(job, rowsBytes + DecoderArrayBytes(d, role != ShareRole::Follower))) return false;
    job.coefficients.hooks.role = role;
    job.rows = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(rowsBytes)));
    return job.rows != nullptr;
}

void PublishPicture(DecodeJob& job) {
    const jpeg_decompress_struct& d = job.decompress;
    JobPicture& p = job.picture;
    if (d.quantize_colors) {
        p.colourCount = static_cast<WORD>(d.actual_number_of_colors);
        for (int channel = 0; channel < 3 && channel < d.out_color_components; ++channel)
            std::memcpy(p.colourMap[channel], d.colormap[channel], p.colourCount);
    }
    Publish(job, JobState::Decoding);
}

BYTE* RowAt(const DecodeJob& job, std::uint32_t row) {
    return job.rows + std::size_t(row) * job.picture.outWidth * job.picture.pixelBytes;
}

// The pass is woken only once the rows it waits for are there: a wake for
// every row would cost more than the row.
void RowsReady(DecodeJob& job, std::uint32_t rows) {
    job.rowsReady.store(rows);
    if (rows < job.wakeAtRows.load()) return;
    std::lock_guard<std::mutex> lock(job.mutex);
    job.changed.notify_all();
}

// As the pass's row loop: ink turned into colour, and the rows after the
// file's data ran out copied from the last one decoded.
void DecodeJobRows(DecodeJob& job) {
    jpeg_decompress_struct& d = job.decompress;
    const JobPicture& p = job.picture;
    const std::uint32_t rowBytes = p.outWidth * p.pixelBytes;
    JSAMPROW ink = nullptr;
    if (p.output.inkPicture) {
        ink = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE, p.outWidth * 4, 1)[0];
    }
    DataEndWatch watch = WatchForDataEnd(d, false, p.outWidth);
    std::uint32_t done = 0;
    while (done < p.outHeight) {
        BYTE* target = RowAt(job, done);
        JSAMPROW row = ink ? ink : target;
        if (jpeg_read_scanlines(&d, &row, 1) == 0) break;
        if (ink) InkRowToBgr(ink, target, p.outWidth, p.output.invertedInk);
        ++done;
        LastRows last{target, done >= 2 ? RowAt(job, done - 2) : nullptr, rowBytes, p.outWidth};
        bool repeats = RestRepeatsLastRow(watch, d, done, last);
        if (repeats) job.repeatsFrom.store(done, std::memory_order_relaxed);
        RowsReady(job, done);
        if (!repeats) continue;
        while (done < p.outHeight) {
            JobMonitor(reinterpret_cast<j_common_ptr>(&d));
            std::memcpy(RowAt(job, done), target, rowBytes);
            RowsReady(job, ++done);
        }
    }
}

void DecodeForPass(DecodeJob& job) {
    int openError = 0;
    job.file = OpenPictureFile(job.request.imagePath, &openError);
    if (job.file == nullptr) LeaveJob(job, JobState::Declined, 0);
    CreateJobDecoder(job);
    jpeg_stdio_src(&job.decompress, job.file);
    jpeg_read_header(&job.decompress, TRUE);
    bool endsEarly = DataEndsEarly(job.decompress, DataBytesAfterHeader(job.decompress, job.file));
    if (!PassDecodes(job, endsEarly) || !PrepareOutput(job, endsEarly)) LeaveJob(job, JobState::Declined, 0);
    if (job.coefficients.hooks.role != ShareRole::Leader) LeaveShare(job);
    UseShare(job);
    job.starting = true;
    StartDecompress(job.decompress);
    job.starting = false;
    MeetShare(job);
    PublishPicture(job);
    DecodeJobRows(job);
    EndDecompress(job.decompress);
    job.state.store(JobState::Done, std::memory_order_relaxed);
}

void CloseDecoder(DecodeJob& job) {
    if (job.created) jpeg_destroy_decompress(&job.decompress);
    job.created = false;
    if (job.file) std::fclose(job.file);
    job.file = nullptr;
}

// A follower the share gave nothing it could take: everything it held goes,
// and it queues for a decode slot with its first place.
void StartAgainAlone(DecodeJob& job) {
    CloseDecoder(job);
    EndShare(job);
    std::free(job.rows);
    job.rows = nullptr;
    ReturnMemory(job);
    job.picture = JobPicture{};
    std::lock_guard<std::mutex> lock(limits.mutex);
    limits.waiting.insert(job.ticket);
}

// The thread's body; the one function of the worker that holds the setjmp.
// The decoder and the rows are freed here, not on the program's thread,
// where freeing tens of megabytes would hold up the messages: the decoder
// once the state is published, the rows once the pass hands them back.
void RunJob(DecodeJob* job) {
    if (setjmp(job->exitJump) == 0) DecodeForPass(*job);
    if (job->coefficients.solo && job->state.load(std::memory_order_relaxed) == JobState::Starting) {
        StartAgainAlone(*job);
        if (setjmp(job->exitJump) == 0) DecodeForPass(*job);
    }
    GiveBackDecodeSlot(*job);
    LeaveSlotQueue(*job);
    Publish(*job, job->state.load(std::memory_order_relaxed));
    CloseDecoder(*job);
    EndShare(*job);
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        job->changed.wait(lock, [&] { return job->cancelled.load(); });
    }
    std::free(job->rows);
    job->rows = nullptr;
    ReturnMemory(*job);
    job->ended.store(true, std::memory_order_release);
}

bool Terminal(JobState state) { return state != JobState::Starting && state != JobState::Decoding; }

// Waits for `ready`, calling `whileWaiting` every slice; `ready` is read
// under the job's mutex, which the worker takes to publish.
template <class Ready>
void WaitFor(DecodeJob& job, Ready ready, void (*whileWaiting)()) {
    while (!ready()) {
        {
            std::unique_lock<std::mutex> lock(job.mutex);
            job.changed.wait_for(lock, kWaitSlice, ready);
        }
        if (whileWaiting && !ready()) whileWaiting();
    }
}

}  // namespace

void LeaveJob(DecodeJob& job, JobState state, WORD result) {
    job.failResult = result;
    job.state.store(state, std::memory_order_relaxed);
    std::longjmp(job.exitJump, 1);
}

std::function<void()> TakeOverReservation(DecodeJob& job, std::uint64_t bytes) {
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        bytes = std::min(bytes, job.reservedBytes);
        job.reservedBytes -= bytes;
    }
    return [bytes] {
        std::lock_guard<std::mutex> lock(limits.mutex);
        limits.reservedBytes -= bytes;
    };
}

int DecodeWorkerLimit() {
    std::lock_guard<std::mutex> lock(limits.mutex);
    return limits.limit;
}

void SetDecodeWorkerLimit(int limit) {
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        limits.limit = limit;
    }
    limits.slotFreed.notify_all();
}

void StartJob(DecodeJob& job, const JobRequest& request, std::shared_ptr<CoefficientShare> share) {
    job.request = request;
    job.coefficients = JobCoefficients{};
    if (share) {
        job.coefficients.share = std::move(share);
        job.coefficients.inShare = true;
    }
    job.handedBack = false;
    job.picture = JobPicture{};
    job.failResult = 0;
    job.failMessageCode = -1;
    job.cancelled.store(false);
    job.rowsReady.store(0);
    job.repeatsFrom.store(UINT32_MAX);
    job.wakeAtRows.store(UINT32_MAX);
    job.state.store(JobState::Starting);
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        job.ticket = limits.nextTicket++;
        limits.waiting.insert(job.ticket);
    }
    job.thread = std::thread(RunJob, &job);
}

void CancelJob(DecodeJob& job) {
    job.cancelled.store(true);
    // A job waiting for a slot, or for its rows to be handed back, wakes to
    // see it.
    { std::lock_guard<std::mutex> lock(limits.mutex); }
    limits.slotFreed.notify_all();
    std::lock_guard<std::mutex> lock(job.mutex);
    job.changed.notify_all();
}

void HandBackJob(DecodeJob& job) {
    CancelJob(job);
    job.handedBack = true;
}

void ReleaseJob(DecodeJob& job) {
    if (!job.thread.joinable()) return;
    CancelJob(job);
    job.thread.join();
    job.state.store(JobState::Declined);
}

bool JobEnded(const DecodeJob& job) { return job.ended.load(std::memory_order_acquire); }

bool JobRunning(const DecodeJob& job) { return const_cast<std::thread&>(job.thread).joinable() && !job.handedBack; }

JobState AwaitJobStart(DecodeJob& job, bool (*keepWaiting)()) {
    if (keepWaiting && !keepWaiting()) return JobState::Starting;
    for (;;) {
        JobState state = job.state.load(std::memory_order_acquire);
        if (state != JobState::Starting) return state;
        std::unique_lock<std::mutex> lock(job.mutex);
        job.changed.wait_for(lock, kWaitSlice, [&] { return job.state.load() != JobState::Starting; });
        lock.unlock();
        if (job.state.load(std::memory_order_acquire) != JobState::Starting) continue;
        if (keepWaiting && !keepWaiting()) return JobState::Starting;
    }
}

bool AwaitJobRow(DecodeJob& job, std::uint32_t row, void (*whileWaiting)()) {
    if (job.rowsReady.load(std::memory_order_acquire) > row) return true;
    // Waiting, the pass waits for a batch of rows at once.
    std::uint32_t wanted = std::min(row + kRowsPerWake, job.picture.outHeight);
    job.wakeAtRows.store(wanted);
    auto ready = [&] { return job.rowsReady.load() >= wanted || Terminal(job.state.load()); };
    WaitFor(job, ready, whileWaiting);
    job.wakeAtRows.store(UINT32_MAX);
    return job.rowsReady.load(std::memory_order_acquire) > row;
}

JobState AwaitJobEnd(DecodeJob& job, void (*whileWaiting)()) {
    WaitFor(
        job, [&] { return Terminal(job.state.load(std::memory_order_acquire)); }, whileWaiting);
    return job.state.load(std::memory_order_acquire);
}

const BYTE* JobRow(const DecodeJob& job, std::uint32_t row) { return RowAt(job, row); }

}  // namespace quillom
