#include "coefficient_hooks.h"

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

// libjpeg's small working memory beside its big arrays.
constexpr std::uint64_t kDecoderWorkingBytes = 2u << 20;

// The most the heap keeps for a thread between loads (the platform sets
// glibc's mapping and trimming thresholds there).
constexpr std::uint64_t kHeapKeepsBytes = 32u << 20;

CoefficientHooks& HooksOf(j_common_ptr common) { return *static_cast<CoefficientHooks*>(common->client_data); }

JDIMENSION RoundUp(JDIMENSION value, int multiple) {
    return (value + JDIMENSION(multiple) - 1) / JDIMENSION(multiple) * JDIMENSION(multiple);
}

void IdentifyFile(FILE* file, CoefficientSource& source) {
    struct stat status {};
    if (file == nullptr || fstat(fileno(file), &status) != 0) return;
    source.device = status.st_dev;
    source.inode = status.st_ino;
    source.size = status.st_size;
    source.modified = status.st_mtim;
}

jvirt_barray_ptr RequestArray(j_common_ptr common, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                              JDIMENSION mostRowsAtOnce) {
    if (pool != JPOOL_IMAGE) ERREXIT1(common, JERR_BAD_POOL_ID, pool);
    CoefficientHooks& hooks = HooksOf(common);
    auto* request = static_cast<ArrayRequest*>((*common->mem->alloc_small)(common, JPOOL_IMAGE, sizeof(ArrayRequest)));
    *request = ArrayRequest{blocksPerRow, rows, mostRowsAtOnce, hooks.requests.size()};
    hooks.requests.push_back(request);
    return reinterpret_cast<jvirt_barray_ptr>(request);
}

// The leader's arrays, zero.
void MakeLeaderArrays(j_common_ptr common) {
    CoefficientHooks& hooks = HooksOf(common);
    const auto& d = *reinterpret_cast<j_decompress_ptr>(common);
    hooks.own = std::make_shared<CoefficientSet>(CoefficientBytes(d) + hooks.otherBytes > kHeapKeepsBytes);
    hooks.own->source = SourceOf(hooks);
    for (const ArrayRequest* request : hooks.requests) {
        if (!hooks.own->Add(request->blocksPerRow, request->rows)) ERREXIT1(common, JERR_OUT_OF_MEMORY, 10);
    }
    if (hooks.mapAhead) hooks.own->MapInAhead();
}

// A follower's coded data never comes, but the decoder still writes the
// first blocks of every scan from the zero bits it makes up: one scratch row
// takes every write.
void MakeScratchRows(j_common_ptr common) {
    CoefficientHooks& hooks = HooksOf(common);
    JDIMENSION widest = 1, mostRows = 1;
    for (const ArrayRequest* request : hooks.requests) {
        widest = std::max(widest, request->blocksPerRow);
        mostRows = std::max(mostRows, request->mostRowsAtOnce);
    }
    auto row = reinterpret_cast<JBLOCKROW>((*common->mem->alloc_large)(common, JPOOL_IMAGE, widest * sizeof(JBLOCK)));
    hooks.scratchRows =
        static_cast<JBLOCKARRAY>((*common->mem->alloc_small)(common, JPOOL_IMAGE, mostRows * sizeof(JBLOCKROW)));
    for (JDIMENSION i = 0; i < mostRows; ++i) hooks.scratchRows[i] = row;
}

void RealizeArrays(j_common_ptr common) {
    CoefficientHooks& hooks = HooksOf(common);
    (*hooks.realizeOthers)(common);
    if (hooks.role == ShareRole::Leader) {
        MakeLeaderArrays(common);
    } else {
        MakeScratchRows(common);
    }
}

JBLOCKARRAY AccessArray(j_common_ptr common, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rows,
                        boolean writable) {
    CoefficientHooks& hooks = HooksOf(common);
    const ArrayRequest& request = *reinterpret_cast<const ArrayRequest*>(array);
    if (startRow + rows > request.rows || rows > request.mostRowsAtOnce) ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
    if (hooks.role == ShareRole::Leader) {
        // Output reads the arrays only once every scan is in.
        if (!writable && hooks.leaderRead) hooks.leaderRead(hooks);
        return &hooks.own->arrays[request.index].rowTable[startRow];
    }
    if (writable) return hooks.scratchRows;
    if (!hooks.taken && hooks.take) hooks.take(hooks);
    if (!hooks.taken || request.index >= hooks.taken->arrays.size()) ERREXIT(common, JERR_BAD_VIRTUAL_ACCESS);
    return const_cast<JBLOCKARRAY>(&hooks.taken->arrays[request.index].rowTable[startRow]);
}

void IgnoreWarning(j_common_ptr, int) {}

}  // namespace

void InstallCoefficientHooks(jpeg_decompress_struct& d, CoefficientHooks& hooks) {
    if (hooks.role == ShareRole::None) return;
    // One array a component: libjpeg's request runs inside the decoder,
    // where nothing may allocate (or throw) on the way.
    hooks.requests.reserve(MAX_COMPONENTS);
    jpeg_memory_mgr& memory = *d.mem;
    hooks.realizeOthers = memory.realize_virt_arrays;
    memory.request_virt_barray = RequestArray;
    memory.realize_virt_arrays = RealizeArrays;
    memory.access_virt_barray = AccessArray;
    if (hooks.role == ShareRole::Follower) {
        d.err->emit_message = IgnoreWarning;
        LeaveOutCodedData(d);
    }
}

void ReleaseCoefficientHooks(CoefficientHooks& hooks) {
    hooks.role = ShareRole::None;
    hooks.requests.clear();
    hooks.scratchRows = nullptr;
    hooks.own.reset();
    hooks.taken.reset();
}

CoefficientSource SourceOf(const CoefficientHooks& hooks) {
    CoefficientSource source;
    IdentifyFile(hooks.file, source);
    for (const ArrayRequest* request : hooks.requests) source.shapes.emplace_back(request->blocksPerRow, request->rows);
    return source;
}

// The arrays libjpeg's coefficient controller asks for: a component's
// blocks, rounded up to whole MCUs.
CoefficientSource SourceFromHeader(const jpeg_decompress_struct& d, FILE* file) {
    CoefficientSource source;
    IdentifyFile(file, source);
    for (int c = 0; c < d.num_components; ++c) {
        const jpeg_component_info& info = d.comp_info[c];
        source.shapes.emplace_back(RoundUp(info.width_in_blocks, info.h_samp_factor),
                                   RoundUp(info.height_in_blocks, info.v_samp_factor));
    }
    return source;
}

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

std::uint64_t DecoderArrayBytes(const jpeg_decompress_struct& d, bool withCoefficients) {
    std::uint64_t bytes = kDecoderWorkingBytes;
    if (withCoefficients) bytes += CoefficientBytes(d);
    if (d.quantize_colors && d.two_pass_quantize && d.out_color_components == 3)
        bytes += std::uint64_t(d.output_width) * d.output_height * 3;
    return bytes;
}

}  // namespace quillom
