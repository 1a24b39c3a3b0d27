// Pictures written as rows of characters, one character a pixel, turned into
// a packed 4-bit DIB at compile time: a BITMAPINFOHEADER, 16 colours and the
// rows bottom-up, each padded to 4 bytes.
#pragma once

#include <array>
#include <cstddef>

#include "platform/types.h"

struct PixelArtColour {
    char symbol;
    COLORREF colour;
};

namespace pixel_art {

inline constexpr std::size_t kHeaderSize = 40;
inline constexpr std::size_t kColourCount = 16;

constexpr std::size_t Stride4(std::size_t width) { return (width * 4 + 31) / 32 * 4; }

constexpr void Put32(BYTE* at, DWORD value) {
    for (int i = 0; i < 4; ++i) at[i] = BYTE(value >> (8 * i));
}

constexpr void Put16(BYTE* at, WORD value) {
    at[0] = BYTE(value);
    at[1] = BYTE(value >> 8);
}

// The colour index of a symbol; a symbol not in the legend stops the build.
constexpr BYTE IndexOf(char symbol, const PixelArtColour (&legend)[kColourCount]) {
    for (std::size_t i = 0; i < kColourCount; ++i) {
        if (legend[i].symbol == symbol) return BYTE(i);
    }
    throw "a pixel's symbol is not in the legend";
}

}  // namespace pixel_art

template <std::size_t Width, std::size_t Height>
constexpr auto PackDib4(const char* const (&rows)[Height], const PixelArtColour (&legend)[pixel_art::kColourCount]) {
    using namespace pixel_art;
    constexpr std::size_t kStride = Stride4(Width);
    constexpr std::size_t kBitsOffset = kHeaderSize + kColourCount * 4;
    std::array<BYTE, kBitsOffset + kStride * Height> dib{};
    Put32(&dib[0], kHeaderSize);
    Put32(&dib[4], DWORD(Width));
    Put32(&dib[8], DWORD(Height));
    Put16(&dib[12], 1);  // planes
    Put16(&dib[14], 4);  // bits per pixel
    Put32(&dib[32], kColourCount);
    for (std::size_t i = 0; i < kColourCount; ++i) {
        dib[kHeaderSize + 4 * i + 0] = GetBValue(legend[i].colour);
        dib[kHeaderSize + 4 * i + 1] = GetGValue(legend[i].colour);
        dib[kHeaderSize + 4 * i + 2] = GetRValue(legend[i].colour);
    }
    for (std::size_t y = 0; y < Height; ++y) {
        const char* row = rows[y];
        BYTE* out = &dib[kBitsOffset + (Height - 1 - y) * kStride];
        for (std::size_t x = 0; x < Width; ++x) {
            if (row[x] == '\0') throw "a row is shorter than the picture";
            BYTE index = IndexOf(row[x], legend);
            out[x / 2] |= BYTE(x % 2 == 0 ? index << 4 : index);
        }
        if (row[Width] != '\0') throw "a row is longer than the picture";
    }
    return dib;
}
