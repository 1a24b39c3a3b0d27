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

namespace quillom {

// At the start of the row loop: whether this pass's rows may be filled so
// (one Huffman-coded scan, rows decoded as the loop asks for them).
void WatchForDataEnd();

// After `rowsDone` rows were decoded: true once every row still to come
// would be a copy of row `rowsDone` - 1.
bool RestRepeatsLastRow(std::uint32_t rowsDone);

}  // namespace quillom
