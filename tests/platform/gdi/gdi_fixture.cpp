/*
 * Builds packed DIBs for the tests and describes screen pixels in failure messages. A DIB is one
 * byte block holding a 40-byte header, then the colour table if there is one, then the rows. The
 * two builders size the block and write the header; the setters and ColourAt then work on it in
 * place, reaching pixels through Pixel, which turns top-down image rows into bottom-up storage.
 * Coordinates and indexes are not checked, so callers keep them in range.
 */
#include "gdi_fixture.h"

#include <cstdio>
#include <cstring>

namespace gdi_test {

Dib Dib::Indexed(int width, int height, const std::vector<COLORREF>& table) {
    Dib dib;
    dib.width_ = width;
    dib.height_ = height;
    dib.bitCount_ = 8;
    // Rounds the row up to whole 32-bit words: 5 pixels take 40 bits, and (40 + 31) / 32 * 4 gives
    // 8 bytes.
    dib.stride_ = (std::size_t(width) * 8 + 31) / 32 * 4;
    dib.bitsOffset_ = 40 + 4 * table.size();
    dib.block_.assign(dib.bitsOffset_ + dib.stride_ * std::size_t(height), 0);
    BITMAPINFOHEADER header{
        40, width, height, 1, 8, BI_RGB, DWORD(dib.stride_ * height), 11808, 11808, DWORD(table.size()), 0};
    std::memcpy(dib.block_.data(), &header, sizeof header);
    for (std::size_t i = 0; i < table.size(); ++i) dib.SetTableEntry(int(i), table[i]);
    return dib;
}

void Dib::SetTableEntry(int index, COLORREF colour) {
    RGBQUAD q{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    std::memcpy(block_.data() + 40 + 4 * std::size_t(index), &q, 4);
}

Dib Dib::TrueColour(int width, int height) {
    Dib dib;
    dib.width_ = width;
    dib.height_ = height;
    dib.bitCount_ = 24;
    dib.stride_ = (std::size_t(width) * 24 + 31) / 32 * 4;
    dib.bitsOffset_ = 40;
    dib.block_.assign(dib.bitsOffset_ + dib.stride_ * std::size_t(height), 0);
    BITMAPINFOHEADER header{40, width, height, 1, 24, BI_RGB, DWORD(dib.stride_ * height), 11808, 11808, 0, 0};
    std::memcpy(dib.block_.data(), &header, sizeof header);
    return dib;
}

std::uint8_t* Dib::Pixel(int x, int y) {
    // With a height of 4, image row 0 is stored as row 3, and image row 3 is stored first.
    return block_.data() + bitsOffset_ + std::size_t(height_ - 1 - y) * stride_ + std::size_t(x) * (bitCount_ / 8);
}
const std::uint8_t* Dib::Pixel(int x, int y) const { return const_cast<Dib*>(this)->Pixel(x, y); }

void Dib::SetIndex(int x, int y, BYTE index) { *Pixel(x, y) = index; }

void Dib::SetColour(int x, int y, COLORREF colour) {
    std::uint8_t* p = Pixel(x, y);
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

COLORREF Dib::ColourAt(int x, int y) const {
    const std::uint8_t* p = Pixel(x, y);
    if (bitCount_ == 24) return RGB(p[2], p[1], p[0]);
    // An indexed pixel is a position in the table, whose 4-byte entries follow the header, blue
    // first.
    const std::uint8_t* q = block_.data() + 40 + 4 * std::size_t(*p);
    return RGB(q[2], q[1], q[0]);
}

std::string DescribePixel(int x, int y) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d,%d)=%06X", x, y, unsigned(platform::ScreenPixel(x, y)));
    return text;
}

}  // namespace gdi_test
