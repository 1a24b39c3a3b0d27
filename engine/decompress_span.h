// Starting and ending a pass's decompressor, reading no more of the file
// than the pass shows. At 1/8 a component decoded to one sample per block
// shows its DC coefficient alone, so the 1/8 picture of a progressive file
// is final once the scans that complete those coefficients (and every
// coefficient of a component decoded to more samples) are read; the rest of
// the file, most of its bytes, is left unread.
#pragma once

#include "jpeg_library.h"

namespace quillom {

// jpeg_start_decompress, or for a 1/8 decode of a progressive file, the
// scans read in buffered-image mode up to the one that makes the shown
// coefficients final, and the output pass started there. The progress
// monitor is called before every unit of input, as jpeg_start_decompress
// calls it.
void StartDecompress(jpeg_decompress_struct& d);

// After the rows: jpeg_finish_decompress, or jpeg_abort_decompress when the
// decoder did not give every row or the rest of the file is not needed.
void EndDecompress(jpeg_decompress_struct& d);

}  // namespace quillom
