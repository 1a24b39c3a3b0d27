// The packed DIB: one global block holding a 40-byte header, a colour table
// and bottom-up pixel rows padded to 4 bytes, and the palette made from it.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"

namespace quillom {

inline constexpr WORD kDibHeaderBytes = 40;
inline constexpr WORD kMaxColours = 256;
inline constexpr DWORD kStartupBlockBytes = kDibHeaderBytes + 4 * kMaxColours;
inline constexpr LONG kPelsPerMeter = 11808;

// Everything about one picture's block that follows from its size and depth.
// Sizes are 64-bit so that a hostile header cannot wrap them.
struct DibLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    WORD bitCount = 24;
    WORD colourCount = 0;
    std::uint64_t rowStride = 0;
    std::uint64_t sizeImage = 0;
    WORD bitsOffset = kDibHeaderBytes;
    std::uint64_t blockBytes = kDibHeaderBytes;
};

// Bytes per stored row: width × bitCount rounded up to whole 32-bit words.
std::uint64_t RowStrideBytes(std::uint64_t width, WORD bitCount);

DibLayout MakeDibLayout(std::uint32_t width, std::uint32_t height, WORD bitCount, WORD colourCount);

// Writes the 40-byte header of `layout` at the start of `block`.
void WriteDibHeader(BYTE* block, const DibLayout& layout);

// The header at the start of a packed DIB (read in place: the record is packed).
inline const BITMAPINFOHEADER& DibHeader(const BYTE* block) {
    return *reinterpret_cast<const BITMAPINFOHEADER*>(block);
}

// Colour tables: the 256-step gray ramp, or a colour map given as its blue,
// green and red rows.
void WriteGrayRamp(BYTE* block);
void WriteColourMap(BYTE* block, const BYTE* blue, const BYTE* green, const BYTE* red, WORD count);

// Resizes `block` to the exact size of `layout` (what grows is zero-filled);
// false, with the block as it was, when the memory cannot be had.
bool ResizeDibBlock(HGLOBAL block, const DibLayout& layout);

// The same, leaving what grows for ZeroFillGrowth; `previousBytes` receives
// the size before.
bool ResizeDibBlockUnfilled(HGLOBAL block, const DibLayout& layout, DWORD* previousBytes);

// Zero-fills bytes `from` to `to` of a locked block in slices, calling
// `betweenSlices` after each: zeroing a block of a gigabyte takes long
// enough that the messages must keep flowing meanwhile. It stops early when
// `betweenSlices` returns false, and returns whether it filled everything.
bool ZeroFillGrowth(BYTE* block, DWORD from, DWORD to, bool (*betweenSlices)());

// A logical palette of the DIB's colour table; the stock default palette for
// a DIB without one; 0 when it cannot be made. The caller deletes it.
HPALETTE PaletteFromDib(const BYTE* dib);

}  // namespace quillom
