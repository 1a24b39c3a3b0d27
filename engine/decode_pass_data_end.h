// The rows of a pass after the file's data has run out. A sequential
// Huffman-coded file that ends early leaves every later block zero, so a few
// block rows past the end every row the decoder gives is one flat grey row
// (the same row exactly for unquantised output; for quantised output the
// same grey under the quantiser's dither); those rows are copied from the
// last one decoded instead of being decoded. A file of a few bytes that
// claims a huge picture so costs what its rows' memory costs, not the decode
// of every row.
//
// Before decoding, the file's size bounds how far its data can reach: a
// one-scan Huffman-coded file without restart intervals spends at least two
// bits on every block (a code for its DC difference, one for its first AC
// symbol or the end of the block), in order, so N bytes of data fill at
// most 4 N blocks and every row below those is flat. A complete file always
// reaches its last row; one that can reach no more than an eighth of its
// picture ends early, and a load spends no more on it than on a complete
// file of its size: its later passes keep the picture of the first, and a
// quantised pass reads no rows ahead to choose its colours.
//
// Where the size bounds nothing (restart intervals, several scans, bytes
// after the data), the pass that meets the data's end near the top (in the
// first scan, within a 32nd of the rows) leaves its picture to the later
// passes of the load.
#pragma once

#include <cstdint>
#include <cstdio>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

struct DataEndWatch {
    bool eligible = false;
    // Unquantised output, whose flat rows the rows so far must confirm.
    bool exact = false;
    bool ended = false;
    // The rows decoded when the decoder met the end, and the first row that
    // depends on zero blocks only.
    std::uint32_t endRow = 0;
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

// The bytes left in `file` after the header that `d` read from it through
// jpeg_stdio_src: the most the scan's data can be.
std::uint64_t DataBytesAfterHeader(const jpeg_decompress_struct& d, FILE* file);

// The image rows (top first) that `dataBytes` of data can reach in the file
// of `d`, its header read: the picture's height for a file the bound above
// does not hold for.
std::uint32_t RowsTheDataCanReach(const jpeg_decompress_struct& d, std::uint64_t dataBytes);

// The data can reach no more than an eighth of the picture's rows.
bool DataEndsEarly(const jpeg_decompress_struct& d, std::uint64_t dataBytes);

// Where the decoder met the end of the file while it read ahead inside
// jpeg_start_decompress (every scan of a multi-scan file, a quantiser's
// pre-pass): the scan and the row of MCUs it was reading, noted by the
// progress monitor the first time it sees the end (scan 0: not met).
struct InputEnd {
    int scan = 0;
    JDIMENSION mcuRow = 0;
};
void NoteInputEnd(const jpeg_decompress_struct& d, InputEnd& end);

// The image rows from the top that can show the data whose end `end`
// notes: the picture's height unless the end came in the first scan (no
// later scan exists then, and every row below is flat).
std::uint32_t RowsBeforeInputEnd(const jpeg_decompress_struct& d, const InputEnd& end);

// The same for the end a watch met in the row loop: the picture's height
// until it met one.
std::uint32_t RowsBeforeWatchEnd(const DataEndWatch& watch, const jpeg_decompress_struct& d);

// The data met its end within the top 32nd of the picture's rows. Where the
// size bound above is loose, a met end is where the data truly stops, so
// that a truncated photograph is left alone unless almost nothing of it
// came.
bool DataEndMetEarly(const jpeg_decompress_struct& d, std::uint32_t rowsBeforeEnd);

}  // namespace quillom
