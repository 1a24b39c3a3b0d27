// Colours as the GDI code handles them: RGB triples, conversions between
// COLORREF and XRGB words, and the 20 static colours of the system palette.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace platform::gdi {

struct Rgb {
    BYTE r = 0;
    BYTE g = 0;
    BYTE b = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb RgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }
constexpr COLORREF ColourOf(Rgb c) { return RGB(c.r, c.g, c.b); }
constexpr std::uint32_t XrgbOf(Rgb c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }
constexpr Rgb RgbOfXrgb(std::uint32_t xrgb) {
    return {BYTE((xrgb >> 16) & 0xFF), BYTE((xrgb >> 8) & 0xFF), BYTE(xrgb & 0xFF)};
}

constexpr int DistanceSquared(Rgb a, Rgb b) {
    const int dr = int(a.r) - b.r;
    const int dg = int(a.g) - b.g;
    const int db = int(a.b) - b.b;
    return dr * dr + dg * dg + db * db;
}

// Black (0) or white (1) on a monochrome surface: the nearer of the two.
constexpr BYTE MonoOf(Rgb c) { return int(c.r) + c.g + c.b >= 3 * 128 ? 1 : 0; }

// The system palette: 256 entries, the first and last ten static.
inline constexpr int kSystemPaletteSize = 256;
inline constexpr int kStaticColourCount = 20;
inline constexpr int kStaticHalf = 10;

constexpr bool IsStaticIndex(int index) { return index < kStaticHalf || index >= kSystemPaletteSize - kStaticHalf; }

// The system palette index of static colour i (0 to 19).
constexpr int StaticIndex(int i) { return i < kStaticHalf ? i : kSystemPaletteSize - kStaticColourCount + i; }

// The static colours in system palette order (entries 0-9, then 246-255).
inline constexpr std::array<Rgb, kStaticColourCount> kStaticColours = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},   {0, 128, 128},
    {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// COLORREF forms that name a palette entry instead of an RGB value.
constexpr bool IsPaletteIndexColour(COLORREF colour) { return (colour >> 24) == 0x01; }
constexpr COLORREF PlainRgb(COLORREF colour) { return colour & 0x00FFFFFF; }

}  // namespace platform::gdi
