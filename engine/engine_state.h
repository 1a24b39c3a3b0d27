// The engine's one global record, in five parts: the settings copied at every
// load, the picture in memory, its placement and motion, the flags of the
// load protocol and the working state of the running decode pass.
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

// The settings INITJPEG copies from the saver's record at every load.
struct CopiedSettings {
    INT16 moveType = kMoveFloat;
    INT16 step = 1;
    HBRUSH backgroundBrush;
    INT16 xMax = 0;
    INT16 yMax = 0;
    WORD stretchToMax = 0;
    WORD progressive = 0;
    // The full path: the record's imagePath, or the extension's.
    char imagePath[kLongPathBytes] = {};
    // Options of the extension; a bare record has the classic behaviour.
    WORD exifOrientation = 0;
    WORD banner = 1;
};

// The picture in memory and what shows it: the packed DIB, its palettes, the
// memory context and the off-screen copy the motion code moves.
struct PictureInMemory {
    INT16 colourMode = 0;
    HDC memoryDC;
    HBITMAP offscreenBitmap;
    HBITMAP previousBitmap;
    HPALETTE palette;
    HGLOBAL dibHandle;
    BYTE* dibPointer = nullptr;
    WORD bitsOffset = 0;
    HPALETTE paletteByScale[kPaletteSlots] = {};
};

// Where the picture is shown and where it moves, in client coordinates of
// the saver window.
struct PlacementAndMotion {
    INT16 posX = 0;
    INT16 posY = 0;
    INT16 prevX = 0;
    INT16 prevY = 0;
    INT16 shownWidth = 0;
    INT16 shownHeight = 0;
    RECT clientRect;
    INT16 dirX = 1;
    INT16 dirY = 1;
};

// The flags of the load protocol, and whether the DIB holds a whole picture
// of the running load.
struct LoadFlags {
    WORD busy = 0;
    WORD loading = 0;
    WORD imageReady = 0;
    WORD painting = 0;
    WORD forcePaint = 0;
    WORD previewPass = 0;
    WORD halfScaleNeeded = 0;
    WORD quitRequested = 0;
    // A pass of this load filled the DIB with its whole picture; cleared when
    // a load starts. A later pass that cannot have its memory returns it.
    WORD lastPassResult = 0;
    // A pass of this load met the end of its file's data near the top of
    // the picture (decode_pass_data_end.h); cleared when a load starts.
    // Later passes keep the whole picture of an earlier one.
    WORD dataEndsEarly = 0;
};

// The working state of the decode pass that runs. Rows are addressed with
// 32-bit strides and indexes: a row may be wider than 32 767 bytes and an
// image taller than 16 383 rows. The row table is kept between passes and
// only grows.
// Why the load's last failing step failed, for the line on stderr.
enum class LoadFailure : BYTE { None, Open, NotRegularFile, NotJpeg, Damaged, TooLarge, ColourForm };

struct RunningPass {
    FILE* imageFile = nullptr;
    HDC windowDC;
    HGLOBAL rowTableHandle;
    BYTE** rowTable = nullptr;
    DWORD rowStride = 0;
    WORD colourCount = 0;
    INT16 bandRows = 0;
    DWORD rowIndex = 0;
    LoadFailure failure = LoadFailure::None;
    int openError = 0;  // errno of a failed open
};

struct EngineState {
    CopiedSettings settings;
    PictureInMemory picture;
    PlacementAndMotion placement;
    LoadFlags flags;
    RunningPass runningPass;
};

extern EngineState engine;

// Puts every field back to its value at library load (tests start from there).
void ResetEngineState();

}  // namespace quillom
