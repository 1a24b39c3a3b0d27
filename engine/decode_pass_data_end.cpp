#include "decode_pass_data_end.h"

#include <cstring>

namespace quillom {
namespace {

// Block rows between the one in which the decoder met the end and the first
// whose output depends on zero blocks only: the decoder reads one block row
// ahead, smoothing upsampling looks at the neighbouring ones, and the bits
// already buffered may carry a little past the end.
constexpr std::uint32_t kBlockRowsPastTheEnd = 6;

std::uint32_t OutputRowsPerBlockRow(const jpeg_decompress_struct& d) {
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

DataEndWatch WatchForDataEnd(const jpeg_decompress_struct& d, bool readAhead, std::uint32_t outWidth) {
    DataEndWatch watch;
    // A quantiser's pre-pass (libjpeg's two-pass one, or the pass's own for
    // ink) has had the decoder read the file to its end before the first
    // row: the decoder's state then says nothing of the row at hand.
    readAhead = readAhead || d.unread_marker == JPEG_EOI;
    watch.eligible =
        !d.arith_code && !jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&d)) && !readAhead && outWidth > 0;
    watch.exact = !d.quantize_colors;
    return watch;
}

bool RestRepeatsLastRow(DataEndWatch& watch, const jpeg_decompress_struct& d, std::uint32_t rowsDone,
                        const LastRows& rows) {
    if (!watch.eligible || rowsDone < 2) return false;
    if (!watch.ended) {
        if (d.unread_marker != JPEG_EOI) return false;
        std::uint32_t perBlockRow = OutputRowsPerBlockRow(d);
        watch.ended = true;
        watch.firstFlatRow = (rowsDone / perBlockRow + kBlockRowsPastTheEnd) * perBlockRow;
    }
    if (rowsDone < watch.firstFlatRow + 2) return false;
    if (!watch.exact) return true;
    // The rows so far confirm it: the last two are flat and the same.
    return IsFlat(rows.last, rows.rowBytes, rows.rowBytes / rows.outWidth) &&
           std::memcmp(rows.last, rows.before, rows.rowBytes) == 0;
}

}  // namespace quillom
