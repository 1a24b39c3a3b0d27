/*
 * Turns a freshly read header into decoder settings plus a record of them; the two queries below
 * rely on the component count that ChooseOutput's last step computes.
 */
#include "decode_output_choice.h"

#include "engine_state.h"

namespace quillom {

bool ChooseOutput(jpeg_decompress_struct& d, INT16 scale, INT16 colourMode, bool dataEndsEarly, OutputChoice* choice) {
    *choice = OutputChoice{};
    choice->colourMode = colourMode;
    choice->dataEndsEarly = dataEndsEarly;
    // Reads the default jpeg_read_header left, where YCbCr appears as RGB and YCCK as CMYK. A
    // second call on the same `d` would meet JCS_EXT_BGR and return false.
    switch (d.out_color_space) {
        case JCS_GRAYSCALE:
            choice->colourMode = kColourMode256;
            break;
        case JCS_RGB:
            d.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
            choice->inkPicture = true;
            choice->invertedInk = d.saw_Adobe_marker != 0;
            break;
        default:
            return false;
    }
    if (choice->colourMode == kColourMode256) {
        if (choice->inkPicture) {
            choice->quantisesInk = true;
        } else {
            d.quantize_colors = TRUE;
            // The two-pass quantiser would decode every row, data or none,
            // before the first reaches the DIB.
            if (dataEndsEarly) d.two_pass_quantize = FALSE;
        }
    }
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(scale);
    // Rounds up: 1001 pixels at a denominator of 8 give 126.
    jpeg_calc_output_dimensions(&d);
    return true;
}

bool StartCallsMonitor(const jpeg_decompress_struct& d) {
    // libjpeg quantises other component counts in one pass, even with two_pass_quantize set, so
    // grayscale has no pre-pass.
    const bool prePass = d.quantize_colors && d.two_pass_quantize && d.out_color_components == 3;
    return jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&d)) || prePass;
}

std::uint32_t OutputPixelBytes(const jpeg_decompress_struct& d, const OutputChoice& choice) {
    // Four-component ink outside 256-colour mode counts three bytes, its size once converted to
    // BGR.
    bool indexed = choice.colourMode == kColourMode256 || d.out_color_components == 1;
    return indexed ? 1 : 3;
}

}  // namespace quillom
