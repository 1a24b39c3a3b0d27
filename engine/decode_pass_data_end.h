// The rows of a pass after the file's data has run out. A sequential
// Huffman-coded file that ends early leaves every later block zero, so a few
// block rows past the end every row the decoder gives is one flat grey row
// (the same row exactly for unquantised output; for quantised output the
// same grey under the quantiser's dither); those rows are copied from the
// last one decoded instead of being decoded. A file of a few bytes that
// claims a huge picture so costs what its rows' memory costs, not the decode
// of every row.
#pragma once

#include <cstdint>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

struct DataEndWatch {
    bool eligible = false;
    // Unquantised output, whose flat rows the rows so far must confirm.
    bool exact = false;
    bool ended = false;
    std::uint32_t firstFlatRow = 0;
};

// At the start of the row loop of `d`: whether its rows may be filled so
// (one Huffman-coded scan, rows decoded as the loop asks for them).
// `readAhead` says a quantiser's pre-pass read every row first.
DataEndWatch WatchForDataEnd(const jpeg_decompress_struct& d, bool readAhead, std::uint32_t outWidth);

// The rows so far, for the test below: the last two decoded, and their
// bytes without padding.
struct LastRows {
    const BYTE* last = nullptr;
    const BYTE* before = nullptr;
    std::uint32_t rowBytes = 0;
    std::uint32_t outWidth = 0;
};

// After `rowsDone` rows were decoded: true once every row still to come
// would be a copy of row `rowsDone` - 1. `rows` is read only when
// `rowsDone` is at least 2.
bool RestRepeatsLastRow(DataEndWatch& watch, const jpeg_decompress_struct& d, std::uint32_t rowsDone,
                        const LastRows& rows);

}  // namespace quillom
