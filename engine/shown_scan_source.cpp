#include "shown_scan_source.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace quillom {
namespace {

constexpr std::size_t kOutputBytes = 4096;
// A scan header names at most four components: 1 + 2 * 4 + 3 bytes.
constexpr std::size_t kLongestScanHeader = 12;

constexpr JOCTET kMarkerByte = 0xFF;
constexpr JOCTET kStuffedZero = 0x00;
constexpr JOCTET kStartOfScan = 0xDA;
constexpr JOCTET kEndOfImage = 0xD9;
constexpr JOCTET kStartOfImage = 0xD8;
constexpr JOCTET kTemporary = 0x01;

bool IsRestart(JOCTET code) { return code >= 0xD0 && code <= 0xD7; }

// Where the filter is in the file's structure.
enum class State {
    Entropy,     // a scan's coded data
    EntropyFF,   // a 0xFF in it: stuffing, a restart or the next marker
    Outside,     // between segments: a marker comes
    MarkerCode,  // after a marker's 0xFF
    LengthHigh,  // a segment's length
    LengthLow,
    Body,         // a segment's bytes, copied
    ScanHeader,   // a scan header's bytes, held until it is judged
    PassThrough,  // after the image's end, or what the filter does not know
};

struct ScanFilter {
    jpeg_source_mgr pub;           // first, so that the decoder's src points at it
    jpeg_source_mgr* file;         // the file's own source
    std::array<bool, 256> dcOnly;  // by component id
    bool headersOnly;              // no scan's coded data goes to the decoder
    State state;
    bool keeping;  // the current scan's data goes to the decoder
    JOCTET code;
    unsigned length;     // of the segment, its two length bytes included
    unsigned remaining;  // of its body
    std::array<JOCTET, kLongestScanHeader> header;
    std::size_t headerBytes;
    std::array<JOCTET, kOutputBytes> out;
    std::size_t outBytes;
};

ScanFilter& FilterOf(j_decompress_ptr d) { return *reinterpret_cast<ScanFilter*>(d->src); }

void Emit(ScanFilter& f, JOCTET byte) { f.out[f.outBytes++] = byte; }

// A scan of one component that shows its DC coefficient alone, coding AC
// coefficients only.
bool LeftOut(const ScanFilter& f) {
    if (f.headerBytes == 0) return false;
    const std::size_t components = f.header[0];
    if (components != 1 || f.headerBytes != 1 + 2 * components + 3) return false;
    const JOCTET spectralStart = f.header[1 + 2 * components];
    return spectralStart > 0 && f.dcOnly[f.header[1]];
}

// The marker and the length of the segment at hand.
void EmitSegmentStart(ScanFilter& f) {
    for (JOCTET b : {kMarkerByte, f.code, JOCTET(f.length >> 8), JOCTET(f.length & 0xFF)}) Emit(f, b);
}

void EndScanHeader(ScanFilter& f) {
    f.keeping = !f.headersOnly && !LeftOut(f);
    if (f.keeping || f.headersOnly) {
        EmitSegmentStart(f);
        for (std::size_t i = 0; i < f.headerBytes; ++i) Emit(f, f.header[i]);
    }
    f.state = State::Entropy;
}

void StartMarker(ScanFilter& f, JOCTET code) {
    f.code = code;
    if (code == kStartOfImage || code == kTemporary || IsRestart(code)) {
        Emit(f, kMarkerByte);
        Emit(f, code);
        f.state = State::Outside;
    } else if (code == kEndOfImage) {
        Emit(f, kMarkerByte);
        Emit(f, code);
        f.state = State::PassThrough;
    } else {
        f.state = State::LengthHigh;
    }
}

void StartBody(ScanFilter& f) {
    if (f.length < 2) {
        // Not a length the decoder takes: it says so itself.
        EmitSegmentStart(f);
        f.state = State::PassThrough;
        return;
    }
    f.remaining = f.length - 2;
    if (f.code == kStartOfScan && f.remaining <= kLongestScanHeader) {
        f.headerBytes = 0;
        f.state = State::ScanHeader;
        if (f.remaining == 0) EndScanHeader(f);
        return;
    }
    EmitSegmentStart(f);
    // A scan header longer than any the decoder takes goes to it as it is.
    f.state = f.code == kStartOfScan ? State::PassThrough : (f.remaining == 0 ? State::Outside : State::Body);
}

void Step(ScanFilter& f, JOCTET byte) {
    switch (f.state) {
        case State::Entropy:
            if (byte == kMarkerByte) {
                f.state = State::EntropyFF;
            } else if (f.keeping) {
                Emit(f, byte);
            }
            return;
        case State::EntropyFF:
            if (byte == kMarkerByte) return;  // fill bytes before a marker
            if (byte == kStuffedZero || IsRestart(byte)) {
                if (f.keeping) {
                    Emit(f, kMarkerByte);
                    Emit(f, byte);
                }
                f.state = State::Entropy;
                return;
            }
            StartMarker(f, byte);
            return;
        case State::Outside:
            if (byte == kMarkerByte) {
                f.state = State::MarkerCode;
            } else {
                Emit(f, byte);  // stray bytes: the decoder passes over them itself
            }
            return;
        case State::MarkerCode:
            if (byte != kMarkerByte) StartMarker(f, byte);
            return;
        case State::LengthHigh:
            f.length = unsigned(byte) << 8;
            f.state = State::LengthLow;
            return;
        case State::LengthLow:
            f.length |= byte;
            StartBody(f);
            return;
        case State::Body:
            Emit(f, byte);
            if (--f.remaining == 0) f.state = State::Outside;
            return;
        case State::ScanHeader:
            f.header[f.headerBytes++] = byte;
            if (--f.remaining == 0) EndScanHeader(f);
            return;
        case State::PassThrough:
            Emit(f, byte);
            return;
    }
}

// Coded data left out is passed over up to its next 0xFF at memory speed:
// a left-out scan can be megabytes, which the decoder never sees and so
// never calls its progress monitor for.
void PassOverLeftOutData(ScanFilter& f) {
    if (f.state != State::Entropy || f.keeping) return;
    const auto* marker =
        static_cast<const JOCTET*>(std::memchr(f.file->next_input_byte, kMarkerByte, f.file->bytes_in_buffer));
    const std::size_t passed = marker ? std::size_t(marker - f.file->next_input_byte) : f.file->bytes_in_buffer;
    f.file->next_input_byte += passed;
    f.file->bytes_in_buffer -= passed;
}

// The file's source reads with the decoder's src pointing at it.
bool FillFromFile(j_decompress_ptr d, ScanFilter& f) {
    d->src = f.file;
    const boolean filled = (*f.file->fill_input_buffer)(d);
    d->src = &f.pub;
    return filled;
}

boolean FillInput(j_decompress_ptr d) {
    ScanFilter& f = FilterOf(d);
    f.outBytes = 0;
    // Room for the most one byte can emit: a held scan header and its marker.
    constexpr std::size_t kMostPerByte = 4 + kLongestScanHeader;
    while (f.outBytes == 0) {
        if (f.file->bytes_in_buffer == 0 && !FillFromFile(d, f)) return FALSE;
        while (f.file->bytes_in_buffer > 0 && f.outBytes + kMostPerByte <= f.out.size()) {
            PassOverLeftOutData(f);
            if (f.file->bytes_in_buffer == 0) break;
            Step(f, *f.file->next_input_byte++);
            --f.file->bytes_in_buffer;
        }
    }
    f.pub.next_input_byte = f.out.data();
    f.pub.bytes_in_buffer = f.outBytes;
    return TRUE;
}

void SkipInput(j_decompress_ptr d, long count) {
    ScanFilter& f = FilterOf(d);
    while (count > long(f.pub.bytes_in_buffer)) {
        count -= long(f.pub.bytes_in_buffer);
        f.pub.bytes_in_buffer = 0;
        FillInput(d);  // a file's source never suspends
    }
    if (count <= 0) return;
    f.pub.next_input_byte += count;
    f.pub.bytes_in_buffer -= std::size_t(count);
}

void Nothing(j_decompress_ptr) {}

void PutFilterBefore(jpeg_decompress_struct& d, bool headersOnly) {
    auto* f = static_cast<ScanFilter*>(
        (*d.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE, sizeof(ScanFilter)));
    f->file = d.src;
    f->dcOnly.fill(false);
    for (int c = 0; c < d.num_components; ++c) {
        const jpeg_component_info& component = d.comp_info[c];
        if (ShowsDcAlone(component)) f->dcOnly[std::size_t(component.component_id & 0xFF)] = true;
    }
    f->headersOnly = headersOnly;
    // The first scan's header is read: its data comes next.
    f->state = State::Entropy;
    f->keeping = !headersOnly;
    f->outBytes = 0;
    f->pub.next_input_byte = nullptr;
    f->pub.bytes_in_buffer = 0;
    f->pub.init_source = Nothing;
    f->pub.fill_input_buffer = FillInput;
    f->pub.skip_input_data = SkipInput;
    f->pub.resync_to_restart = jpeg_resync_to_restart;
    f->pub.term_source = Nothing;
    d.src = &f->pub;
}

}  // namespace

void LeaveOutScansNotShown(jpeg_decompress_struct& d) { PutFilterBefore(d, false); }

void LeaveOutCodedData(jpeg_decompress_struct& d) { PutFilterBefore(d, true); }

void RestoreFileSource(jpeg_decompress_struct& d) {
    if (d.src == nullptr || d.src->fill_input_buffer != FillInput) return;
    d.src = reinterpret_cast<ScanFilter*>(d.src)->file;
}

}  // namespace quillom
