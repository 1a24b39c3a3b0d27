/*
 * Searches the saved markers for the first APP1 segment that starts with the EXIF signature, then
 * reads the orientation from the TIFF structure behind it. ReadOrder must succeed before other
 * values are read, since Short and Long depend on the byte order it finds. Offsets inside the
 * structure count from the TIFF header, six bytes into the segment. A failed check along the way
 * ends in kOrientationAsStored, so damaged data leaves the picture as stored.
 */
#include "exif_orientation.h"

#include <cstdint>
#include <cstring>

namespace quillom {
namespace {

constexpr BYTE kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t kTiffHeaderBytes = 8;
constexpr std::size_t kEntryBytes = 12;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// The TIFF structure inside the segment, read in its own byte order; every
// read checks its bounds.
class TiffReader {
public:
    TiffReader(const BYTE* data, std::size_t length) : data_(data), length_(length) {}

    bool ReadOrder() {
        if (length_ < kTiffHeaderBytes) return false;
        if (data_[0] == 'I' && data_[1] == 'I') {
            little_ = true;
        } else if (data_[0] != 'M' || data_[1] != 'M') {
            return false;
        }
        std::uint16_t magic = 0;
        return Short(2, &magic) && magic == 42;
    }

    bool Short(std::size_t at, std::uint16_t* value) const {
        // Testing `at` first keeps the unsigned subtraction from wrapping when the file gives a
        // huge offset. With length 11, offset 10 leaves one byte and is refused.
        if (at > length_ || length_ - at < 2) return false;
        *value =
            little_ ? std::uint16_t(data_[at] | data_[at + 1] << 8) : std::uint16_t(data_[at] << 8 | data_[at + 1]);
        return true;
    }

    // The half that comes first in the file is the low one in little-endian data: 08 00 00 00
    // gives first 8, second 0 and the value 8.
    bool Long(std::size_t at, std::uint32_t* value) const {
        std::uint16_t first = 0, second = 0;
        if (!Short(at, &first) || !Short(at + 2, &second)) return false;
        *value = little_ ? std::uint32_t(second) << 16 | first : std::uint32_t(first) << 16 | second;
        return true;
    }

private:
    const BYTE* data_;
    std::size_t length_;
    bool little_ = false;
};

// The orientation entry of the first image directory.
int OrientationEntry(const TiffReader& tiff) {
    std::uint32_t directory = 0;
    std::uint16_t entries = 0;
    if (!tiff.Long(4, &directory) || !tiff.Short(directory, &entries)) return kOrientationAsStored;
    for (std::uint16_t i = 0; i < entries; ++i) {
        // The 2 skips the entry count: with the directory at 8, entry 1 starts at 8 + 2 + 12 = 22.
        std::size_t entry = std::size_t(directory) + 2 + std::size_t(i) * kEntryBytes;
        std::uint16_t tag = 0, type = 0, value = 0;
        std::uint32_t count = 0;
        if (!tiff.Short(entry, &tag) || !tiff.Short(entry + 2, &type) || !tiff.Long(entry + 4, &count) ||
            !tiff.Short(entry + 8, &value))
            return kOrientationAsStored;
        if (tag != kOrientationTag) continue;
        // A single SHORT fills the first two bytes of the value field in either byte order, so
        // reading at entry + 8 suffices. The first orientation entry decides, even when it is
        // invalid.
        bool valid = type == kShortType && count == 1 && value >= 1 && value <= 8;
        return valid ? value : kOrientationAsStored;
    }
    return kOrientationAsStored;
}

}  // namespace

int ExifOrientation(const BYTE* data, std::size_t length) {
    if (data == nullptr || length < sizeof kExifHeader || std::memcmp(data, kExifHeader, sizeof kExifHeader) != 0)
        return kOrientationAsStored;
    TiffReader tiff(data + sizeof kExifHeader, length - sizeof kExifHeader);
    if (!tiff.ReadOrder()) return kOrientationAsStored;
    return OrientationEntry(tiff);
}

int OrientationOfMarkers(jpeg_saved_marker_ptr markers) {
    for (jpeg_saved_marker_ptr marker = markers; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < sizeof kExifHeader) continue;
        if (std::memcmp(marker->data, kExifHeader, sizeof kExifHeader) != 0) continue;
        return ExifOrientation(marker->data, marker->data_length);
    }
    return kOrientationAsStored;
}

bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace quillom
