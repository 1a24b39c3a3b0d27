#include "decode_job_share.h"

#include <jerror.h>
#include <sys/stat.h>

#include <algorithm>

#include "shown_scan_source.h"

namespace quillom {

// What libjpeg's request for a virtual array gets back instead of its own
// record (only the memory manager ever looks inside one).
struct ArrayRequest {
    JDIMENSION blocksPerRow;
    JDIMENSION rows;
    JDIMENSION mostRowsAtOnce;
    std::size_t index;
};

namespace {

std::atomic<std::uint64_t> followersServed{0};

// The most the heap keeps for a thread between loads (the platform sets
// glibc's mapping and trimming thresholds there).
constexpr std::uint64_t kHeapKeepsBytes = 32u << 20;

DecodeJob& JobOf(j_common_ptr common) { return *static_cast<DecodeJob*>(common->client_data); }

jvirt_barray_ptr RequestArray(j_common_ptr common, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                              JDIMENSION mostRowsAtOnce) {
    if (pool != JPOOL_IMAGE) ERREXIT1(common, JERR_BAD_POOL_ID, pool);
    JobCoefficients& k = JobOf(common).coefficients;
    auto* request = static_cast<ArrayRequest*>((*common->mem->alloc_small)(common, JPOOL_IMAGE, sizeof(ArrayRequest)));
    *request = ArrayRequest{blocksPerRow, rows, mostRowsAtOnce, k.requests.size()};
    k.requests.push_back(request);
    return reinterpret_cast<jvirt_barray_ptr>(request);
}

CoefficientSource SourceOf(DecodeJob& job) {
    CoefficientSource source;
    struct stat status {};
    if (fstat(fileno(job.file), &status) == 0) {
        source.device = status.st_dev;
        source.inode = status.st_ino;
        source.size = status.st_size;
        source.modified = status.st_mtim;
    }
    for (const ArrayRequest* request : job.coefficients.requests)
        source.shapes.emplace_back(request->blocksPerRow, request->rows);
    return source;
}

// The leader's arrays, zero; the memory already counts in the job's
// reservation.
void MakeLeaderArrays(j_common_ptr common) {
    DecodeJob& job = JobOf(common);
    JobCoefficients& k = job.coefficients;
    const std::uint64_t rowsBytes =
        std::uint64_t(job.picture.outWidth) * job.picture.pixelBytes * job.picture.outHeight;
    k.own = std::make_shared<CoefficientSet>(CoefficientBytes(job.decompress) + rowsBytes > kHeapKeepsBytes);
    k.own->source = SourceOf(job);
    for (const ArrayRequest* request : k.requests) {
        if (!k.own->Add(request->blocksPerRow, request->rows)) ERREXIT1(common, JERR_OUT_OF_MEMORY, 10);
    }
    k.own->MapInAhead(job.rows, rowsBytes);
}

// A follower's coded data never comes, but the decoder still writes the
// first blocks of every scan from the zero bits it makes up: one scratch row
// takes every write.
void MakeScratchRows(j_common_ptr common) {
    JobCoefficients& k = JobOf(common).coefficients;
    JDIMENSION widest = 1, mostRows = 1;
    for (const ArrayRequest* request : k.requests) {
        widest = std::max(widest, request->blocksPerRow);
        mostRows = std::max(mostRows, request->mostRowsAtOnce);
    }
    auto row = reinterpret_cast<JBLOCKROW>((*common->mem->alloc_large)(common, JPOOL_IMAGE, widest * sizeof(JBLOCK)));
    k.scratchRows =
        static_cast<JBLOCKARRAY>((*common->mem->alloc_small)(common, JPOOL_IMAGE, mostRows * sizeof(JBLOCKROW)));
    for (JDIMENSION i = 0; i < mostRows; ++i) k.scratchRows[i] = row;
}

void RealizeArrays(j_common_ptr common) {
    JobCoefficients& k = JobOf(common).coefficients;
    (*k.realizeOthers)(common);
    if (k.role == ShareRole::Leader) {
        MakeLeaderArrays(common);
    } else {
        MakeScratchRows(common);
    }
}

// A follower's first look at its coefficients: the leader's, once given,
// when they are of the same file read the same way; otherwise the job
// starts again on its own.
void TakeLeaderArrays(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    // Nothing with a destructor may be left in this frame by the jumps out.
    k.taken = k.share->Await(job.cancelled);
    if (job.cancelled.load()) {
        k.taken.reset();
        LeaveJob(job, JobState::Declined, 0);
    }
    if (!k.taken || !SameSource(k.taken->source, SourceOf(job))) {
        k.taken.reset();
        k.solo = true;
        LeaveJob(job, JobState::Starting, 0);
    }
    followersServed.fetch_add(1, std::memory_order_relaxed);
}

JBLOCKARRAY AccessArray(j_common_ptr common, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rows,
                        boolean writable) {
    DecodeJob& job = JobOf(common);
    JobCoefficients& k = job.coefficients;
    const ArrayRequest& request = *reinterpret_cast<const ArrayRequest*>(array);
    if (startRow + rows > request.rows || rows > request.mostRowsAtOnce) ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
    if (k.role == ShareRole::Leader) {
        // Output reads the arrays only once every scan is in.
        if (!writable) GiveCoefficients(job);
        return &k.own->arrays[request.index].rowTable[startRow];
    }
    if (writable) return k.scratchRows;
    if (!k.taken) TakeLeaderArrays(job);
    return const_cast<JBLOCKARRAY>(&k.taken->arrays[request.index].rowTable[startRow]);
}

void IgnoreWarning(j_common_ptr, int) {}

// Only a progressive file is smoothed, and only it keeps what is known.
bool EveryCoefficientKnown(const jpeg_decompress_struct& d) {
    if (d.coef_bits == nullptr) return true;
    for (int c = 0; c < d.num_components; ++c) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (d.coef_bits[c][k] != 0) return false;
        }
    }
    return true;
}

}  // namespace

std::uint64_t DecodesGivenCoefficients() { return followersServed.load(); }

std::uint64_t CoefficientBytes(const jpeg_decompress_struct& d) {
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&d))) return 0;
    std::uint64_t bytes = 0;
    for (int c = 0; c < d.num_components; ++c) {
        const jpeg_component_info& info = d.comp_info[c];
        std::uint64_t across = (info.width_in_blocks + info.h_samp_factor) / info.h_samp_factor;
        std::uint64_t down = (info.height_in_blocks + info.v_samp_factor) / info.v_samp_factor;
        bytes += across * info.h_samp_factor * down * info.v_samp_factor * sizeof(JBLOCK);
    }
    return bytes;
}

void UseShare(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    if (k.role == ShareRole::None) return;
    // One array a component: libjpeg's request runs inside the decoder,
    // where nothing may allocate (or throw) on the way.
    k.requests.reserve(MAX_COMPONENTS);
    jpeg_memory_mgr& memory = *job.decompress.mem;
    k.realizeOthers = memory.realize_virt_arrays;
    memory.request_virt_barray = RequestArray;
    memory.realize_virt_arrays = RealizeArrays;
    memory.access_virt_barray = AccessArray;
    if (k.role == ShareRole::Follower) {
        // Its reading of headers alone warns at every scan and restart;
        // the leader meets the file's own warnings, and gives nothing when
        // they are too many.
        job.errorManager.emit_message = IgnoreWarning;
        LeaveOutCodedData(job.decompress);
    }
}

void MeetShare(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    if (k.role == ShareRole::Leader) GiveCoefficients(job);
    if (k.role == ShareRole::Follower && !k.taken) TakeLeaderArrays(job);
}

void GiveCoefficients(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    if (k.role != ShareRole::Leader || !k.inShare || !k.own) return;
    // Block smoothing guesses a progressive file's missing coefficients
    // from where each decoder met the end of the data, which a follower
    // never meets: the coefficients of a file that leaves some unknown
    // serve only the leader, and every follower decodes the file itself.
    if (!EveryCoefficientKnown(job.decompress)) {
        LeaveShare(job);
        return;
    }
    k.own->onFree = TakeOverReservation(job, CoefficientBytes(job.decompress));
    k.inShare = false;
    k.share->Give(k.own);
}

void LeaveShare(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    if (!k.inShare) return;
    k.inShare = false;
    k.share->Leave();
}

void EndShare(DecodeJob& job) {
    LeaveShare(job);
    JobCoefficients& k = job.coefficients;
    k.role = ShareRole::None;
    k.requests.clear();
    k.scratchRows = nullptr;
    k.own.reset();
    k.taken.reset();
    k.share.reset();
}

}  // namespace quillom
