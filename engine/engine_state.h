// The engine's one global record: the settings copied at every load, the
// display resources, the placement of the shown picture, the flags of the
// load protocol and the working state of a decode pass.
#pragma once

#include <cstdio>

#include "platform/gdi.h"
#include "platform/types.h"
#include "quillom/quillom.h"

namespace quillom {

// Decode scales run by the load passes; paletteByScale is indexed by them.
inline constexpr INT16 kScaleFull = 1;
inline constexpr INT16 kScaleHalf = 2;
inline constexpr INT16 kScaleQuarter = 4;
inline constexpr INT16 kScaleEighth = 8;
inline constexpr int kPaletteSlots = 9;

// Colour modes: a 256-colour screen, or every other depth.
inline constexpr INT16 kColourMode256 = 256;
inline constexpr INT16 kColourMode24 = 24;

inline constexpr int kImagePathBytes = 128;

struct EngineState {
    // Settings copied by INITJPEG.
    INT16 moveType = kMoveFloat;
    INT16 step = 1;
    HBRUSH backgroundBrush;
    INT16 xMax = 0;
    INT16 yMax = 0;
    WORD stretchToMax = 0;
    WORD progressive = 0;
    char imagePath[kImagePathBytes] = {};

    // Display resources.
    INT16 colourMode = 0;
    HDC memoryDC;
    HBITMAP offscreenBitmap;
    HBITMAP previousBitmap;
    HPALETTE palette;
    HGLOBAL dibHandle;
    BYTE* dibPointer = nullptr;
    WORD bitsOffset = 0;
    HPALETTE paletteByScale[kPaletteSlots] = {};

    // Placement, in client coordinates of the saver window.
    INT16 posX = 0;
    INT16 posY = 0;
    INT16 prevX = 0;
    INT16 prevY = 0;
    INT16 shownWidth = 0;
    INT16 shownHeight = 0;
    RECT clientRect;
    INT16 dirX = 1;
    INT16 dirY = 1;

    // Flags and results.
    WORD busy = 0;
    WORD loading = 0;
    WORD imageReady = 0;
    WORD painting = 0;
    WORD forcePaint = 0;
    WORD previewPass = 0;
    WORD halfScaleNeeded = 0;
    WORD quitRequested = 0;
    WORD lastPassResult = 0;

    // Working state of a decode pass. Rows are addressed with 32-bit strides
    // and indexes: a row may be wider than 32 767 bytes and an image taller
    // than 16 383 rows. The row table is kept between passes and only grows.
    FILE* imageFile = nullptr;
    HDC windowDC;
    HGLOBAL rowTableHandle;
    BYTE** rowTable = nullptr;
    DWORD rowStride = 0;
    WORD colourCount = 0;
    INT16 bandRows = 0;
    DWORD rowIndex = 0;
};

extern EngineState engine;

// Puts every field back to its value at library load (tests start from there).
void ResetEngineState();

}  // namespace quillom
