// The file's bytes as a decoder needs them when it does not decode every
// coefficient itself.
//
// A 1/8 decode of a progressive file: a component decoded to one sample per
// block shows its DC coefficient alone, so the AC scans of such a component
// (in the usual scan script the luminance's, about half of the bytes before
// the last DC scan) are left out of what the decoder reads: its picture is
// the same to the last bit, and it spends nothing on coefficients it would
// never show.
//
// A decoder that takes its coefficients from another decode of the file
// reads the file's segments and scan headers and none of its coded data.
#pragma once

#include "jpeg_library.h"

namespace quillom {

// Puts a source between `d` and the file's own source that leaves those
// scans out. `d` has read its header (and so the first scan's header) and
// knows its output dimensions; nothing of the scans has been read yet.
void LeaveOutScansNotShown(jpeg_decompress_struct& d);

// The same place, for a decoder that takes its coefficients from another
// decode of the file: every segment and scan header reaches it, none of the
// scans' coded data (their restart markers included).
void LeaveOutCodedData(jpeg_decompress_struct& d);

// Gives `d` the file's own source back (before the decoder ends); nothing
// when it has it.
void RestoreFileSource(jpeg_decompress_struct& d);

}  // namespace quillom
