#include "decode_pass_data_end.h"

#include <cstring>

#include "decode_pass_decoder.h"
#include "decode_pass_stages.h"
#include "engine_state.h"

namespace quillom {
namespace {

// Block rows between the one in which the decoder met the end and the first
// whose output depends on zero blocks only: the decoder reads one block row
// ahead, smoothing upsampling looks at the neighbouring ones, and the bits
// already buffered may carry a little past the end.
constexpr std::uint32_t kBlockRowsPastTheEnd = 6;

struct DataEndWatch {
    bool eligible = false;
    // Unquantised output, whose flat rows the rows so far must confirm.
    bool exact = false;
    bool ended = false;
    std::uint32_t firstFlatRow = 0;
};

DataEndWatch watch;

std::uint32_t OutputRowsPerBlockRow() {
    const jpeg_decompress_struct& d = decoder.decompress;
#if JPEG_LIB_VERSION >= 70
    return static_cast<std::uint32_t>(d.max_v_samp_factor * d.min_DCT_v_scaled_size);
#else
    return static_cast<std::uint32_t>(d.max_v_samp_factor * d.min_DCT_scaled_size);
#endif
}

// Every pixel of the row equals its first one.
bool IsFlat(const BYTE* row, std::uint32_t bytes, std::uint32_t pixelBytes) {
    return bytes <= pixelBytes || std::memcmp(row, row + pixelBytes, bytes - pixelBytes) == 0;
}

}  // namespace

void WatchForDataEnd() {
    const jpeg_decompress_struct& d = decoder.decompress;
    watch = DataEndWatch{};
    // A quantiser's pre-pass (libjpeg's two-pass one, or the pass's own for
    // ink) has had the decoder read the file to its end before the first
    // row: the decoder's state then says nothing of the row at hand.
    bool readAhead = pass.quantisesInk || d.unread_marker == JPEG_EOI;
    watch.eligible = !d.arith_code && !jpeg_has_multiple_scans(&decoder.decompress) && !readAhead && pass.outWidth > 0;
    watch.exact = !d.quantize_colors;
}

bool RestRepeatsLastRow(std::uint32_t rowsDone) {
    if (!watch.eligible || rowsDone < 2) return false;
    if (!watch.ended) {
        if (decoder.decompress.unread_marker != JPEG_EOI) return false;
        std::uint32_t perBlockRow = OutputRowsPerBlockRow();
        watch.ended = true;
        watch.firstFlatRow = (rowsDone / perBlockRow + kBlockRowsPastTheEnd) * perBlockRow;
    }
    if (rowsDone < watch.firstFlatRow + 2) return false;
    if (!watch.exact) return true;
    // The rows so far confirm it: the last two are flat and the same.
    const BYTE* last = engine.runningPass.rowTable[rowsDone - 1];
    const BYTE* before = engine.runningPass.rowTable[rowsDone - 2];
    return IsFlat(last, pass.rowBytes, pass.rowBytes / pass.outWidth) && std::memcmp(last, before, pass.rowBytes) == 0;
}

}  // namespace quillom
