/*
 * Loads pictures from PNG and compares them by brute force, pixel by pixel. Searching and
 * describing differences need exact equality, while ColourNear and the count built on it allow a
 * tolerance per channel. The functions rely on xrgb holding width × height pixels in row order,
 * since neither they nor Picture::at check an index.
 */
#include "picture.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host_screen.h"

namespace testing_support {

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
    if (platform::ReadPngXrgb(path.c_str(), &picture->width, &picture->height, &picture->xrgb)) return true;
    *error = "cannot read " + path + " as a PNG file";
    return false;
}

std::optional<Offset> FindPicture(const Picture& haystack, const Picture& needle) {
    // An empty needle would otherwise match at once at (0, 0).
    if (needle.width == 0 || needle.height == 0) return std::nullopt;
    auto matchesAt = [&](int ox, int oy) {
        for (int y = 0; y < needle.height; ++y) {
            for (int x = 0; x < needle.width; ++x) {
                if (haystack.at(ox + x, oy + y) != needle.at(x, y)) return false;
            }
        }
        return true;
    };
    // A needle taller or wider than the haystack makes the bounds fail at the start, so nothing is
    // read outside it.
    for (int oy = 0; oy + needle.height <= haystack.height; ++oy) {
        for (int ox = 0; ox + needle.width <= haystack.width; ++ox) {
            if (matchesAt(ox, oy)) return Offset{ox, oy};
        }
    }
    return std::nullopt;
}

std::string DescribeDifference(const Picture& expected, const Picture& actual) {
    char text[160];
    if (expected.width != actual.width || expected.height != actual.height) {
        std::snprintf(text, sizeof text, "size %dx%d, expected %dx%d", actual.width, actual.height, expected.width,
                      expected.height);
        return text;
    }
    std::size_t count = 0, first = 0;
    // Walking backwards leaves the lowest differing index in `first`. With a width of 64, index
    // 130 becomes x = 130 % 64 = 2 and y = 130 / 64 = 2.
    for (std::size_t i = expected.xrgb.size(); i-- > 0;) {
        if (expected.xrgb[i] != actual.xrgb[i]) ++count, first = i;
    }
    if (count == 0) return "";
    int x = int(first % std::size_t(expected.width)), y = int(first / std::size_t(expected.width));
    std::snprintf(text, sizeof text, "%zu pixels differ; first at (%d, %d): %06X, expected %06X", count, x, y,
                  actual.at(x, y), expected.at(x, y));
    return text;
}

bool ColourNear(std::uint32_t a, std::uint32_t b, int tolerance) {
    // The top byte is left out of the comparison.
    for (int shift : {0, 8, 16}) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

int CountPixelsNear(const Picture& picture, std::uint32_t colour, int tolerance) {
    int count = 0;
    for (std::uint32_t pixel : picture.xrgb) count += ColourNear(pixel, colour, tolerance) ? 1 : 0;
    return count;
}

}  // namespace testing_support
