// Drawing the packed DIB, or a band of its rows, stretched to the shown
// rectangle. Every StretchDIBits call of the engine goes through one seam,
// so tests can record the calls.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"

namespace quillom {

using StretchDibitsProc = INT16 (*)(HDC, INT16, INT16, INT16, INT16, INT16, INT16, INT16, INT16, const void*,
                                    const BITMAPINFO*, UINT, DWORD);
extern StretchDibitsProc stretchDibits;

// Where the whole picture lands: the shown rectangle at the picture's position.
struct ShownRect {
    INT16 x = 0;
    INT16 y = 0;
    INT16 width = 0;
    INT16 height = 0;
};

// Image rows firstRow .. firstRow + rowCount - 1 (0 = top) of `dib`, whose
// bits lie `bitsOffset` bytes into the block, drawn where they fall when the
// whole picture is stretched to `shown`.
void DrawDibRows(HDC dc, const BYTE* dib, WORD bitsOffset, std::uint32_t firstRow, std::uint32_t rowCount,
                 ShownRect shown);

// The whole picture stretched to `shown`.
void DrawWholeDib(HDC dc, const BYTE* dib, WORD bitsOffset, ShownRect shown);

}  // namespace quillom
