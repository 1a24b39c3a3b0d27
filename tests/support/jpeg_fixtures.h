// JPEG files made by libjpeg's own compressor for the tests: colour,
// grayscale, progressive, arithmetic-coded, four-component, with restart
// markers or a given number of scans; and the edits that break them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// Ink of a four-component picture, as stored in the file.
struct Ink {
    std::uint8_t cyan = 0;
    std::uint8_t magenta = 0;
    std::uint8_t yellow = 0;
    std::uint8_t black = 0;
};

enum class JpegColour { Rgb, Gray, Cmyk, Ycck };

struct JpegSpec {
    int width = 64;
    int height = 48;
    JpegColour colour = JpegColour::Rgb;
    bool progressive = false;
    bool arithmetic = false;
    int quality = 90;
    // Restart markers every this many MCU rows (0: none).
    int restartRows = 0;
    // Four-component pictures: whether the Adobe APP14 marker is written.
    bool adobeMarker = true;
    // Grayscale progressive pictures with exactly this many scans (0: the
    // library's own script).
    int scans = 0;
    // Pixels; the gray channel of a grayscale picture is the green one.
    std::function<Rgb(int x, int y)> pixel;
    // Four-component pictures.
    std::function<Ink(int x, int y)> ink;
};

// A smooth pattern that differs from row to row and column to column.
Rgb GradientPixel(int x, int y);

std::string MakeJpeg(const JpegSpec& desc);
// Writes MakeJpeg(desc) to `path` and returns path.
std::string WriteJpeg(const std::string& path, const JpegSpec& desc);

// A decode by bare libjpeg, for comparison: rows top first, each of
// width × components bytes (blue, green, red for colour pictures). With
// `quantised` a colour picture comes through libjpeg's two-pass quantiser:
// one index a pixel, and `colours` holds the colour map as blue, green, red
// triples.
struct ReferenceImage {
    int width = 0;
    int height = 0;
    int components = 0;
    std::string rows;
    std::string colours;
};
ReferenceImage ReferenceDecode(const std::string& jpeg, int scale, bool quantised = false);

// Edits of a file's bytes.
// The offset of the first marker 0xFF `code` at or after `from`; npos if none.
std::size_t FindMarker(const std::string& jpeg, std::uint8_t code, std::size_t from = 0);
// The offset of the first byte of entropy-coded data (after the first SOS).
std::size_t ScanDataOffset(const std::string& jpeg);
// The first frame header (SOF0, SOF1, SOF2 or SOF9) with its fields replaced.
std::string WithFrame(const std::string& jpeg, int precision, int width, int height);
// A frame header claiming `components` components, each with sampling 1×1.
std::string WithComponentCount(const std::string& jpeg, int components);
// A legal 125-byte baseline colour file that declares `width` × `height`:
// no Huffman tables (the decoder's standard ones serve), four grey MCUs and
// part of a fifth, then the end of the image. Every other row is the
// decoder's to make up.
std::string MinimalColourJpeg(int width, int height);
// `count` empty comment segments right after SOI, each preceded by one
// stray byte, which the decoder reports as a warning.
std::string WithStrayBytesBeforeComments(const std::string& jpeg, int count);
// An EXIF segment (APP1) right after SOI whose first image directory names
// `orientation`, written in the byte order "II" (little-endian) or "MM".
std::string WithExifOrientation(const std::string& jpeg, int orientation, bool littleEndian = true);

}  // namespace testing_support
