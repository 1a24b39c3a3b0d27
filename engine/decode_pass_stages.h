// The stages of a decode pass, in the order the pass runs them. Every stage
// may leave through the decoder's jump (decode_pass_decoder.h), so none keeps an object
// with a destructor.
#pragma once

#include <cstdint>
#include <cstdio>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

// What one pass was asked for and what its decoder hands out.
struct PassSettings {
    HWND window;
    INT16 scale = 1;
    // The pass's own colour mode: 256 also for a grayscale picture, 24 for a
    // four-component one (libjpeg quantises three components only).
    INT16 colourMode = 24;
    // The pass holds a lock on the DIB block.
    bool dibLocked = false;
    bool inkPicture = false;
    bool invertedInk = false;
    JSAMPROW inkRow = nullptr;
    std::uint32_t outWidth = 0;
    std::uint32_t outHeight = 0;
};

extern PassSettings pass;

// Output set-up (decode_pass_output.cpp).
bool OpenImageFile();
void CloseImageFile();
// Sets the colour space, quantisation and scale and computes the output
// size; false for a picture whose components the DIB cannot hold.
bool ConfigureOutput();
// The picture's block, computed in 64 bits, fits the platform's block cap.
bool DibFitsCap();
// Sizes the DIB block for the output, writes its header and colour table and
// fills the row table; false, with the block untouched, when the memory
// cannot be had.
bool FillDib();
// Decodes every row into its place; false when a quit request stopped it.
bool DecodeRows();

// Painting (decode_pass_paint.cpp).
void SetUpPainting();
void PaintBand(std::uint32_t rowsRead);
void PaintFinishedPass();
void ReleasePainting();

}  // namespace quillom
