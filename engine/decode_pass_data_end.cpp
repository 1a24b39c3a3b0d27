#include "decode_pass_data_end.h"

#include <sys/stat.h>

#include <algorithm>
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

// Blocks a byte of data can fill at most: two bits each.
constexpr std::uint64_t kBlocksPerDataByte = 4;
// A file ends early when its data can reach no more than this share of
// rows, or when the decoder met its end within this share.
constexpr std::uint32_t kEarlyEndShare = 8;
constexpr std::uint32_t kMetEndShare = 32;

// The blocks of one row of MCUs, and the image rows that row covers. An
// interleaved scan's MCU holds every component's blocks; a scan of one
// component has one block in each.
struct McuRow {
    std::uint64_t blocks = 0;
    std::uint32_t imageRows = 0;
};

McuRow McuRowOf(const jpeg_decompress_struct& d) {
    if (d.num_components == 1) {
        const jpeg_component_info& c = d.comp_info[0];
        return {c.width_in_blocks, static_cast<std::uint32_t>(DCTSIZE * d.max_v_samp_factor / c.v_samp_factor)};
    }
    const std::uint32_t mcuWidth = static_cast<std::uint32_t>(DCTSIZE * d.max_h_samp_factor);
    const std::uint64_t mcusAcross = (d.image_width + mcuWidth - 1) / mcuWidth;
    std::uint64_t blocksInMcu = 0;
    for (int c = 0; c < d.num_components; ++c)
        blocksInMcu += std::uint64_t(d.comp_info[c].h_samp_factor) * d.comp_info[c].v_samp_factor;
    return {mcusAcross * blocksInMcu, static_cast<std::uint32_t>(DCTSIZE * d.max_v_samp_factor)};
}

// Every block of the picture comes from one Huffman-coded scan, in order.
bool OneOrderedScan(const jpeg_decompress_struct& d) {
    return !d.arith_code && d.restart_interval == 0 && !jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&d));
}

}  // namespace

std::uint64_t DataBytesAfterHeader(const jpeg_decompress_struct& d, FILE* file) {
    struct stat status {};
    const long position = std::ftell(file);
    if (fstat(fileno(file), &status) != 0 || position < 0 || d.src == nullptr) return UINT64_MAX;
    const std::uint64_t read = std::uint64_t(position) - std::min<std::uint64_t>(position, d.src->bytes_in_buffer);
    const std::uint64_t size = std::uint64_t(status.st_size);
    return size > read ? size - read : 0;
}

std::uint32_t RowsTheDataCanReach(const jpeg_decompress_struct& d, std::uint64_t dataBytes) {
    const McuRow row = McuRowOf(d);
    if (!OneOrderedScan(d) || row.blocks == 0 || dataBytes >= UINT64_MAX / kBlocksPerDataByte) return d.image_height;
    // The MCU rows that hold data, and one more whose samples the last of
    // them is smoothed with.
    const std::uint64_t rowsWithData = (dataBytes * kBlocksPerDataByte + row.blocks - 1) / row.blocks;
    const std::uint64_t reached = (rowsWithData + 1) * row.imageRows;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(reached, d.image_height));
}

bool DataEndsEarly(const jpeg_decompress_struct& d, std::uint64_t dataBytes) {
    return std::uint64_t(RowsTheDataCanReach(d, dataBytes)) * kEarlyEndShare <= d.image_height;
}

void NoteInputEnd(const jpeg_decompress_struct& d, InputEnd& end) {
    if (end.scan != 0 || d.unread_marker != JPEG_EOI) return;
    end.scan = d.input_scan_number;
    end.mcuRow = d.input_iMCU_row;
}

// The rows of `mcuRows` rows of MCUs and of the two after them: the one
// that upsampling and smoothing look at, and one for the bits the decoder
// had read ahead.
std::uint32_t ImageRowsOfMcuRows(const jpeg_decompress_struct& d, std::uint64_t mcuRows) {
    const std::uint64_t rows = (mcuRows + 2) * DCTSIZE * d.max_v_samp_factor;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, d.image_height));
}

std::uint32_t RowsBeforeInputEnd(const jpeg_decompress_struct& d, const InputEnd& end) {
    return end.scan == 1 ? ImageRowsOfMcuRows(d, end.mcuRow) : d.image_height;
}

std::uint32_t RowsBeforeWatchEnd(const DataEndWatch& watch, const jpeg_decompress_struct& d) {
    return watch.ended ? ImageRowsOfMcuRows(d, watch.endRow / OutputRowsPerBlockRow(d)) : d.image_height;
}

bool DataEndMetEarly(const jpeg_decompress_struct& d, std::uint32_t rowsBeforeEnd) {
    return std::uint64_t(rowsBeforeEnd) * kMetEndShare <= d.image_height;
}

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
        watch.endRow = rowsDone;
        watch.firstFlatRow = (rowsDone / perBlockRow + kBlockRowsPastTheEnd) * perBlockRow;
    }
    if (rowsDone < watch.firstFlatRow + 2) return false;
    if (!watch.exact) return true;
    // The rows so far confirm it: the last two are flat and the same.
    return IsFlat(rows.last, rows.rowBytes, rows.rowBytes / rows.outWidth) &&
           std::memcmp(rows.last, rows.before, rows.rowBytes) == 0;
}

}  // namespace quillom
