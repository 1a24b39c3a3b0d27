/*
 * Works out the sizes of a packed DIB, resizes its global block to them, and writes the header and
 * colour table at its start. The layout comes first, since both the resize and the header take
 * their numbers from it. A palette is later built from the finished block alone, by reading its
 * header and table back.
 */
#include "dib.h"

#include <algorithm>
#include <cstring>

#include "platform/memory.h"

namespace quillom {

// Adding 31 and clearing the low five bits rounds up to whole 32-bit words: 5 pixels of 24 bits
// are 120 bits, 151 after the addition, 128 after the mask, so 16 bytes, one of them padding.
std::uint64_t RowStrideBytes(std::uint64_t width, WORD bitCount) { return ((width * bitCount + 31) & ~31ULL) / 8; }

DibLayout MakeDibLayout(std::uint32_t width, std::uint32_t height, WORD bitCount, WORD colourCount) {
    DibLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.colourCount = colourCount;
    layout.rowStride = RowStrideBytes(width, bitCount);
    layout.sizeImage = layout.rowStride * height;
    // The pixels follow the colour table directly: 40 + 4 × 256 = 1064 with a full table, 40 with
    // none.
    layout.bitsOffset = static_cast<WORD>(kDibHeaderBytes + 4 * colourCount);
    layout.blockBytes = layout.bitsOffset + layout.sizeImage;
    return layout;
}

void WriteDibHeader(BYTE* block, const DibLayout& layout) {
    BITMAPINFOHEADER header{};
    header.biSize = kDibHeaderBytes;
    header.biWidth = static_cast<LONG>(layout.width);
    // A positive height marks the rows as stored bottom up.
    header.biHeight = static_cast<LONG>(layout.height);
    header.biPlanes = 1;
    header.biBitCount = layout.bitCount;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(layout.sizeImage);
    header.biXPelsPerMeter = kPelsPerMeter;
    header.biYPelsPerMeter = kPelsPerMeter;
    header.biClrUsed = layout.colourCount;
    header.biClrImportant = 0;
    std::memcpy(block, &header, sizeof header);
}

// Entries are blue, green, red and a reserved byte that is left alone.
void WriteGrayRamp(BYTE* block) {
    // Always writes 256 entries, so the block must already hold at least 1064 bytes.
    BYTE* entry = block + kDibHeaderBytes;
    for (int i = 0; i < kMaxColours; ++i, entry += 4) {
        entry[0] = entry[1] = entry[2] = static_cast<BYTE>(i);
    }
}

void WriteColourMap(BYTE* block, const BYTE* blue, const BYTE* green, const BYTE* red, WORD count) {
    BYTE* entry = block + kDibHeaderBytes;
    for (WORD i = 0; i < count; ++i, entry += 4) {
        entry[0] = blue[i];
        entry[1] = green[i];
        entry[2] = red[i];
    }
}

namespace {

bool Resize(HGLOBAL block, const DibLayout& layout, UINT flags) {
    // Without this test the cast would drop the high bits, and a layout of 4 GiB plus 100 bytes
    // would be resized to 100 bytes.
    if (layout.blockBytes > 0xFFFFFFFFULL) return false;
    return bool(GlobalReAlloc(block, static_cast<DWORD>(layout.blockBytes), flags));
}

}  // namespace

bool ResizeDibBlock(HGLOBAL block, const DibLayout& layout) {
    return Resize(block, layout, GMEM_MOVEABLE | GMEM_ZEROINIT);
}

bool ResizeDibBlockUnfilled(HGLOBAL block, const DibLayout& layout, DWORD* previousBytes) {
    *previousBytes = GlobalSize(block);
    return Resize(block, layout, GMEM_MOVEABLE);
}

bool ZeroFillGrowth(BYTE* block, DWORD from, DWORD to, bool (*betweenSlices)()) {
    constexpr DWORD kSliceBytes = 1u << 20;
    while (from < to) {
        DWORD slice = std::min(kSliceBytes, to - from);
        std::memset(block + from, 0, slice);
        from += slice;
        // A stop requested after the last slice still counts as filled. Growth of 2.5 MiB takes
        // three slices and three calls; with nothing to fill, there is no call and the result is
        // true.
        if (!betweenSlices()) return from == to;
    }
    return true;
}

namespace {

void FillLogicalPalette(LOGPALETTE* logical, const BYTE* table, WORD count) {
    // 0x300 is the version Windows expects in a logical palette. The table stores blue first, so
    // the indices run backwards below.
    logical->palVersion = 0x300;
    logical->palNumEntries = count;
    for (WORD i = 0; i < count; ++i, table += 4) {
        PALETTEENTRY& entry = logical->palPalEntry[i];
        entry.peRed = table[2];
        entry.peGreen = table[1];
        entry.peBlue = table[0];
        entry.peFlags = 0;
    }
}

}  // namespace

HPALETTE PaletteFromDib(const BYTE* dib) {
    WORD count = LOWORD(DibHeader(dib).biClrUsed);
    if (DibHeader(dib).biClrUsed == 0) return HPALETTE(GetStockObject(DEFAULT_PALETTE));
    // Four bytes of version and count precede the 4-byte entries, so 256 colours use 1028 of the
    // 1032 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, static_cast<DWORD>(count) * 4 + 8);
    if (!block) return HPALETTE();
    auto* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
    HPALETTE palette;
    if (logical != nullptr) {
        FillLogicalPalette(logical, dib + kDibHeaderBytes, count);
        palette = CreatePalette(logical);
    }
    // CreatePalette copies the entries, so the block can go at once.
    GlobalUnlock(block);
    GlobalFree(block);
    return palette;
}

}  // namespace quillom
