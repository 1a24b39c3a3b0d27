// Pictures as the tests compare them: a snapshot read back from PNG, where
// one picture stands inside another, how two differ, and colour counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Pixels as rows of 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> xrgb;

    std::uint32_t at(int x, int y) const { return xrgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Reads an 8-bit RGB or RGBA PNG file (alpha ignored).
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

struct Offset {
    int x = 0;
    int y = 0;
};

// Where `needle` appears pixel for pixel inside `haystack`, searched row by
// row from the top left; nothing when it appears nowhere.
std::optional<Offset> FindPicture(const Picture& haystack, const Picture& needle);

// "" when the two are equal, else a sentence naming the first difference.
std::string DescribeDifference(const Picture& expected, const Picture& actual);

// Whether two 0x00RRGGBB colours are within `tolerance` in every channel.
bool ColourNear(std::uint32_t a, std::uint32_t b, int tolerance);
// Pixels within `tolerance` of `colour` in every channel.
int CountPixelsNear(const Picture& picture, std::uint32_t colour, int tolerance);

}  // namespace testing_support
