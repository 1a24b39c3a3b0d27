/*
 * Builds JPEG files in memory for tests and decodes them with libjpeg for comparison. MakeJpeg
 * turns a description into compressed bytes, row by row, and ReferenceDecode gives the pixels the
 * library itself gets from such bytes. The With... functions take finished bytes and return an
 * edited copy, changing headers or inserting segments without compressing again, so the header of
 * a result need not agree with its scan data. An error in the library, or a missing frame header,
 * aborts the test program.
 */
#include "jpeg_fixtures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <fstream>
#include <vector>

namespace testing_support {
namespace {

// A fixture the library refuses is a fault of the test itself.
[[noreturn]] void AbortOnError(j_common_ptr common) {
    // The library requires that error_exit does not return, and abort keeps to that.
    char text[JMSG_LENGTH_MAX];
    (*common->err->format_message)(common, text);
    std::fprintf(stderr, "jpeg fixture: %s\n", text);
    std::abort();
}

// One scan for DC and one for each of the 63 AC coefficients.
constexpr int kDcAndAllAc = 64;
constexpr int kLastCoefficient = 63;

// `ss` and `se` are the first and last coefficient of the scan; `ah` and `al` are the bit
// positions of the previous and the present pass, with `ah` 0 in a first pass. The scan names
// component 0 alone, so a script made of these suits gray images.
jpeg_scan_info Scan(int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = 1;
    scan.component_index[0] = 0;
    scan.Ss = ss;
    scan.Se = se;
    scan.Ah = ah;
    scan.Al = al;
    return scan;
}

// Exactly `count` scans of one component: the DC scan, then one scan per AC
// coefficient; beyond 64 scans the AC coefficients are sent in two halves of
// precision, the second half for as many coefficients as needed.
std::vector<jpeg_scan_info> ScanScript(int count) {
    std::vector<jpeg_scan_info> script{Scan(0, 0, 0, 0)};
    // A count of 3 gives DC and coefficients 1 and 2 in full precision. A count of 66 gives DC and
    // all 63 coefficients without their lowest bit, then that bit for coefficients 1 and 2. The
    // longest script has 1 + 63 + 63 = 127 scans.
    int pointTransform = count > kDcAndAllAc ? 1 : 0;
    for (int k = 1; k <= kLastCoefficient && static_cast<int>(script.size()) < count; ++k) {
        script.push_back(Scan(k, k, 0, pointTransform));
    }
    for (int k = 1; static_cast<int>(script.size()) < count && k <= kLastCoefficient; ++k) {
        script.push_back(Scan(k, k, 1, 0));
    }
    return script;
}

void ConfigureColour(jpeg_compress_struct& c, const JpegSpec& desc) {
    switch (desc.colour) {
        case JpegColour::Rgb:
            c.input_components = 3;
            c.in_color_space = JCS_RGB;
            break;
        case JpegColour::Gray:
            c.input_components = 1;
            c.in_color_space = JCS_GRAYSCALE;
            break;
        case JpegColour::Cmyk:
        // Both kinds take CMYK samples as input; for Ycck the library converts them, once
        // Configure has set the file's colour space.
        case JpegColour::Ycck:
            c.input_components = 4;
            c.in_color_space = JCS_CMYK;
            break;
    }
}

// The order matters: jpeg_set_defaults needs the input colour space and overwrites the other
// settings, so all choices come after it. `script` belongs to the caller because the library keeps
// a pointer into it, so it must live until compression has finished.
void Configure(jpeg_compress_struct& c, const JpegSpec& desc, std::vector<jpeg_scan_info>& script) {
    c.image_width = static_cast<JDIMENSION>(desc.width);
    c.image_height = static_cast<JDIMENSION>(desc.height);
    ConfigureColour(c, desc);
    jpeg_set_defaults(&c);
    if (desc.colour == JpegColour::Ycck) jpeg_set_colorspace(&c, JCS_YCCK);
    if (desc.colour == JpegColour::Cmyk || desc.colour == JpegColour::Ycck) {
        // Set after the colour space, since choosing CMYK or YCCK turns the marker on.
        c.write_Adobe_marker = desc.adobeMarker ? TRUE : FALSE;
    }
    jpeg_set_quality(&c, desc.quality, TRUE);
    c.arith_code = desc.arithmetic ? TRUE : FALSE;
    c.restart_in_rows = desc.restartRows;
    // An explicit number of scans takes precedence over `progressive`.
    if (desc.scans > 0) {
        script = ScanScript(desc.scans);
        c.scan_info = script.data();
        c.num_scans = static_cast<int>(script.size());
    } else if (desc.progressive) {
        jpeg_simple_progression(&c);
    }
}

// Overwrites the whole row, which must hold `width` pixels of 4, 1 or 3 samples according to the
// colour. Without a `pixel` function the gradient is used; a gray image takes the green value
// alone.
void FillRow(const JpegSpec& desc, int y, std::vector<JSAMPLE>& row) {
    for (int x = 0; x < desc.width; ++x) {
        if (desc.colour == JpegColour::Cmyk || desc.colour == JpegColour::Ycck) {
            Ink ink = desc.ink ? desc.ink(x, y) : Ink{};
            JSAMPLE* p = &row[static_cast<std::size_t>(x) * 4];
            p[0] = ink.cyan, p[1] = ink.magenta, p[2] = ink.yellow, p[3] = ink.black;
            continue;
        }
        Rgb rgb = desc.pixel ? desc.pixel(x, y) : GradientPixel(x, y);
        if (desc.colour == JpegColour::Gray) {
            row[static_cast<std::size_t>(x)] = rgb.green;
            continue;
        }
        JSAMPLE* p = &row[static_cast<std::size_t>(x) * 3];
        p[0] = rgb.red, p[1] = rgb.green, p[2] = rgb.blue;
    }
}

}  // namespace

// The casts keep the low eight bits, so the values wrap around: x = 100, y = 0 gives red 300 - 256
// = 44, green 40 and blue 700 - 512 = 188.
Rgb GradientPixel(int x, int y) {
    return {static_cast<std::uint8_t>(x * 3 + y), static_cast<std::uint8_t>(y * 5 + 40),
            static_cast<std::uint8_t>((x ^ y) * 7)};
}

std::string MakeJpeg(const JpegSpec& desc) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    errors.error_exit = AbortOnError;
    jpeg_create_compress(&c);
    // With a null pointer and size zero the library allocates the buffer itself and the caller
    // must free it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    std::vector<jpeg_scan_info> script;
    Configure(c, desc, script);
    jpeg_start_compress(&c, TRUE);
    // The number of components is known only after Configure.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(c.input_components));
    for (int y = 0; y < desc.height; ++y) {
        FillRow(desc, y, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    // The pointer and the size are final only after jpeg_finish_compress; the bytes are copied
    // before the buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

std::string WriteJpeg(const std::string& path, const JpegSpec& desc) {
    std::string bytes = MakeJpeg(desc);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

ReferenceImage ReferenceDecode(const std::string& jpeg, int scale, bool quantised) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    d.err = jpeg_std_error(&errors);
    errors.error_exit = AbortOnError;
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&d, TRUE);
    // Reading the header sets the output defaults, so changes go between it and the start of
    // decompression. Colour comes out as blue, green, red, an extension of libjpeg-turbo; gray and
    // CMYK keep their own order.
    if (d.out_color_space == JCS_RGB) d.out_color_space = JCS_EXT_BGR;
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(scale);
    d.quantize_colors = quantised ? TRUE : FALSE;
    jpeg_start_decompress(&d);
    ReferenceImage image;
    // The library computes the scaled size and rounds up: a width of 17 at a scale of 8 gives 3.
    image.width = static_cast<int>(d.output_width);
    image.height = static_cast<int>(d.output_height);
    image.components = d.output_components;
    for (int i = 0; quantised && i < d.actual_number_of_colors; ++i) {
        // The library stores the colour map by component; this turns it around, so that the
        // components of one colour lie side by side.
        for (int c = 0; c < d.out_color_components; ++c) image.colours += char(d.colormap[c][i]);
    }
    // Rows follow each other without padding. A quantised image has one byte per pixel, an index
    // into `colours`.
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.components);
    image.rows.resize(rowBytes * static_cast<std::size_t>(image.height));
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&image.rows[rowBytes * d.output_scanline]);
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return image;
}

// Searches the raw bytes from `from` on and does not step from segment to segment, so the first
// matching pair counts wherever it lies. Writing the bound as i + 1 keeps it right for an empty
// string too. The result is the position of the 0xFF, or npos.
std::size_t FindMarker(const std::string& jpeg, std::uint8_t code, std::size_t from) {
    for (std::size_t i = from; i + 1 < jpeg.size(); ++i) {
        if (static_cast<std::uint8_t>(jpeg[i]) == 0xFF && static_cast<std::uint8_t>(jpeg[i + 1]) == code) return i;
    }
    return std::string::npos;
}

namespace {

// The length is stored high byte first and counts its own two bytes but not the marker. For 00 11
// it is 17, so the next segment starts at marker + 2 + 17.
std::size_t SegmentLength(const std::string& jpeg, std::size_t marker) {
    return static_cast<std::size_t>(static_cast<std::uint8_t>(jpeg[marker + 2]) << 8 |
                                    static_cast<std::uint8_t>(jpeg[marker + 3]));
}

// The codes are the baseline, extended and progressive frames with Huffman coding, then the
// sequential and progressive ones with arithmetic coding. They are tried in this order, not by
// position in the file.
std::size_t FrameOffset(const std::string& jpeg) {
    for (std::uint8_t code : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA}) {
        std::size_t at = FindMarker(jpeg, code);
        if (at != std::string::npos) return at;
    }
    std::fprintf(stderr, "jpeg fixture: no frame header\n");
    std::abort();
}

// High byte first, as JPEG headers want it: 480 is written as 01 E0. The two bytes must already
// exist.
void Put16(std::string& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

}  // namespace

// Gives the first byte of compressed data after the first scan header; `jpeg` must contain one.
std::size_t ScanDataOffset(const std::string& jpeg) {
    std::size_t sos = FindMarker(jpeg, 0xDA);
    return sos + 2 + SegmentLength(jpeg, sos);
}

std::string WithFrame(const std::string& jpeg, int precision, int width, int height) {
    std::string edited = jpeg;
    std::size_t frame = FrameOffset(edited);
    // After the marker and the length, two bytes each, come the precision at 4, the height at 5
    // and the width at 7. The height comes before the width.
    edited[frame + 4] = static_cast<char>(precision);
    Put16(edited, frame + 5, height);
    Put16(edited, frame + 7, width);
    return edited;
}

std::string WithComponentCount(const std::string& jpeg, int components) {
    std::size_t frame = FrameOffset(jpeg);
    // Nine bytes are kept: marker, length, precision, height and width. The length is then 8 + 3
    // for each component, so 17 for three and 20 for four.
    std::string segment = jpeg.substr(frame, 9);
    Put16(segment, 2, 8 + 3 * components);
    segment += static_cast<char>(components);
    for (int i = 0; i < components; ++i) {
        // Each component gets its number from 1, a sampling of 1 x 1 and quantisation table 0.
        segment += static_cast<char>(i + 1);
        segment += static_cast<char>(0x11);
        segment += static_cast<char>(0);
    }
    // The end of the old frame comes from the length in the untouched input, not from the new one.
    std::size_t end = frame + 2 + SegmentLength(jpeg, frame);
    return jpeg.substr(0, frame) + segment + jpeg.substr(end);
}

// The byte strings are given with their lengths because they contain zeros, where a plain literal
// would end. The file has no Huffman tables, so a decoder must supply the standard ones. The data
// is the same for every size: four whole MCUs and the Y blocks of a fifth, while 64 x 64 pixels
// call for 16 MCUs of 16 x 16.
std::string MinimalColourJpeg(int width, int height) {
    std::string jpeg = "\xFF\xD8";
    // One quantisation table of ones, for every component.
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    // Baseline, 8 bits, three components: Y sampled 2 x 2, Cb and Cr 1 x 1.
    std::string frame("\xFF\xC0\x00\x11\x08\x00\x00\x00\x00", 9);
    Put16(frame, 5, height);
    Put16(frame, 7, width);
    frame += std::string("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10);
    jpeg += frame;
    // The scan: Y with tables 0, Cb and Cr with tables 1.
    jpeg += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    // With the standard tables an MCU of four grey Y blocks and grey Cb, Cr
    // is 00 1010 four times, then 00 00 twice: 28 A2 8A 00.
    for (int i = 0; i < 4; ++i) jpeg += std::string("\x28\xA2\x8A\x00", 4);
    jpeg += std::string("\x28\xA2\x8A", 3);
    jpeg += "\xFF\xD9";
    return jpeg;
}

std::string WithStrayBytesBeforeComments(const std::string& jpeg, int count) {
    std::string comments;
    // One zero byte outside any segment, then a comment segment of length 2, which is empty. Each
    // round adds five bytes, all directly after the start marker.
    for (int i = 0; i < count; ++i) comments += std::string("\x00\xFF\xFE\x00\x02", 5);
    return jpeg.substr(0, 2) + comments + jpeg.substr(2);
}

std::string WithExifOrientation(const std::string& jpeg, int orientation, bool littleEndian) {
    auto bytes16 = [&](unsigned value) {
        char low = char(value & 0xFF), high = char(value >> 8);
        return littleEndian ? std::string{low, high} : std::string{high, low};
    };
    auto bytes32 = [&](unsigned value) {
        return littleEndian ? bytes16(value & 0xFFFF) + bytes16(value >> 16)
                            : bytes16(value >> 16) + bytes16(value & 0xFFFF);
    };
    // The TIFF header, one directory of one entry (orientation, SHORT, 1) and
    // no next directory.
    std::string tiff = std::string(littleEndian ? "II" : "MM") + bytes16(42) + bytes32(8) + bytes16(1) +
                       bytes16(0x0112) + bytes16(3) + bytes32(1) + bytes16(unsigned(orientation)) + bytes16(0) +
                       bytes32(0);
    std::string payload = std::string("Exif\0\0", 6) + tiff;
    // The TIFF part has 26 bytes and the payload 32, so the length is 34. It is written high byte
    // first whatever `littleEndian` says, as that choice applies only inside the TIFF part.
    std::size_t length = payload.size() + 2;
    std::string segment = std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

}  // namespace testing_support
