#include "decompress_span.h"

#include "shown_scan_source.h"

namespace quillom {
namespace {

constexpr int kEighth = 8;

bool ReadsOnlyShownScans(const jpeg_decompress_struct& d) {
    return d.progressive_mode && d.scale_denom == kEighth && d.scale_num == 1;
}

// Every coefficient the output pass reads is final: the DC coefficient of a
// component with one sample per block, all of them for the others.
bool ShownCoefficientsFinal(const jpeg_decompress_struct& d) {
    for (int c = 0; c < d.num_components; ++c) {
        const int* bits = d.coef_bits[c];
        int needed = ShowsDcAlone(d.comp_info[c]) ? 1 : DCTSIZE2;
        for (int k = 0; k < needed; ++k) {
            if (bits[k] != 0) return false;
        }
    }
    return true;
}

void CallMonitor(jpeg_decompress_struct& d) {
    if (d.progress != nullptr) (*d.progress->progress_monitor)(reinterpret_cast<j_common_ptr>(&d));
}

// A scan's status is set when its header is read, so the test is made
// after each whole scan.
void ReadShownScans(jpeg_decompress_struct& d) {
    for (;;) {
        CallMonitor(d);
        int status = jpeg_consume_input(&d);
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED) return;
        if (status == JPEG_SCAN_COMPLETED && ShownCoefficientsFinal(d)) {
            // Smoothing would guess the coefficients not yet read; those
            // are not shown at this scale, and the picture is final as read.
            d.do_block_smoothing = FALSE;
            return;
        }
    }
}

}  // namespace

void StartDecompress(jpeg_decompress_struct& d) {
    if (!ReadsOnlyShownScans(d)) {
        jpeg_start_decompress(&d);
        return;
    }
    d.buffered_image = TRUE;
    jpeg_calc_output_dimensions(&d);
    LeaveOutScansNotShown(d);
    jpeg_start_decompress(&d);
    ReadShownScans(d);
    jpeg_start_output(&d, d.input_scan_number);
}

void EndDecompress(jpeg_decompress_struct& d) {
    RestoreFileSource(d);
    if (d.buffered_image || d.output_scanline < d.output_height) {
        jpeg_abort_decompress(&d);
    } else {
        jpeg_finish_decompress(&d);
    }
}

}  // namespace quillom
