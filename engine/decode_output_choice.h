// The decoder settings a pass asks for after the header: the colour space,
// the quantisation and the scale. A pass and a worker decoding ahead for it
// make the same choice, so their rows are the same bytes.
#pragma once

#include <cstdint>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

struct OutputChoice {
    // The pass's own colour mode: 256 also for a grayscale picture.
    INT16 colourMode = 24;
    bool inkPicture = false;
    bool invertedInk = false;
    // A four-component picture in the 256-colour mode: libjpeg quantises
    // three components only, so the pass's own quantiser does it.
    bool quantisesInk = false;
    // The file's data ends early (decode_pass_data_end.h). Quantised, its
    // colours are chosen without decoding the rows past the data: from
    // libjpeg's one-pass colour cube for three components, by the pass's own
    // quantiser stopping at the data's end for four.
    bool dataEndsEarly = false;
    friend bool operator==(const OutputChoice&, const OutputChoice&) = default;
};

// Sets the output colour space, quantisation and scale of `d` after its
// header, and computes the output size; false for a picture whose
// components the DIB cannot hold. `dataEndsEarly` says the file's data can
// reach only the top of the picture.
bool ChooseOutput(jpeg_decompress_struct& d, INT16 scale, INT16 colourMode, bool dataEndsEarly, OutputChoice* choice);

// jpeg_start_decompress of `d`, its output chosen, calls the progress
// monitor: it reads several scans, or a quantiser's pre-pass reads the
// picture.
bool StartCallsMonitor(const jpeg_decompress_struct& d);

// Bytes of one output row without padding: one per pixel for indexed
// output, three for blue, green, red.
std::uint32_t OutputPixelBytes(const jpeg_decompress_struct& d, const OutputChoice& choice);

}  // namespace quillom
