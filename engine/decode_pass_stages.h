// The stages of a decode pass, in the order the pass runs them. Every stage
// may leave through the decoder's jump (decode_pass_decoder.h), so none keeps an object
// with a destructor.
#pragma once

#include <cstdint>
#include <cstdio>

#include "decode_output_choice.h"
#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

struct DecodeJob;
struct QuantisedColours;

// What one pass was asked for and what its decoder hands out.
struct PassSettings {
    HWND window;
    INT16 scale = 1;
    // The pass holds a lock on the DIB block.
    bool dibLocked = false;
    // The file's data can reach only the top of the picture
    // (decode_pass_data_end.h).
    bool dataEndsEarly = false;
    // The colour mode the pass was asked for, and what it decodes to.
    INT16 modeAsked = 24;
    OutputChoice output;
    // The decode on a worker whose rows the pass takes; nullptr when the
    // pass decodes itself.
    DecodeJob* job = nullptr;
    JSAMPROW inkRow = nullptr;
    const QuantisedColours* inkColours = nullptr;
    std::uint32_t outWidth = 0;
    std::uint32_t outHeight = 0;
    // The bytes of a DIB row's pixels, its padding left out.
    std::uint32_t rowBytes = 0;
    // The photograph's EXIF orientation when the option asks for it (1 when
    // not); a turned picture's rows are decoded into a buffer of their own.
    int orientation = 1;
    HGLOBAL turnBuffer;
    BYTE* turnRows = nullptr;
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
// What the pass's own quantiser holds fits the decoder's memory limit.
bool QuantiserFitsLimit();
// The row of the decoder's ink output, for a four-component picture.
void AllocateInkRow();
// The pre-pass of a picture the pass quantises itself: every row read in
// true colour and counted, then the colours chosen. Like the decoder's own
// pre-pass, it leaves at once on a quit request.
void ReadPictureForQuantiser();
// Sizes the DIB block for the output, writes its header and colour table and
// fills the row table; false, with the block untouched, when the memory
// cannot be had.
bool FillDib();
// Decodes every row into its place (the rows after the file's data ran out
// copied, decode_pass_data_end.h); false when a quit request stopped it.
bool DecodeRows();

// Turning the picture upright (decode_pass_turn.cpp), with the "Exif
// Orientation" option: the APP1 segments are kept while the header is read,
// a turned picture's rows are decoded into the turn buffer, and the pass
// writes them upright into the DIB after the last row.
void KeepOrientationMarkers();
void ReadOrientation();
bool Turns();
// The picture's width and height as shown: swapped by a quarter turn.
std::uint32_t UprightWidth(std::uint32_t width, std::uint32_t height);
std::uint32_t UprightHeight(std::uint32_t width, std::uint32_t height);
// The buffer for the decoded rows of a turned picture; false when its memory
// cannot be had.
bool ReserveTurnBuffer();
void TurnUpright();
void ReleaseTurnBuffer();

// Painting (decode_pass_paint.cpp).
void SetUpPainting();
void PaintBand(std::uint32_t rowsRead);
void PaintFinishedPass();
// A pass that keeps the earlier pass's picture: on the true-colour screen
// the off-screen copy becomes the shown-size copy a pass's end makes (a
// preview leaves a decoded-size bitmap there until PAINTDIB paints it).
void CopyKeptPicture();
void ReleasePainting();

}  // namespace quillom
