#include "decode_job.h"
#include "decode_pass_data_end.h"
#include "decode_pass_decoder.h"
#include "decode_pass_ink.h"
#include "decode_pass_quantiser.h"
#include "decode_pass_stages.h"
#include "dib.h"
#include "engine_state.h"
#include "load_failure.h"
#include "picture_file.h"
#include "platform/memory.h"

namespace quillom {
namespace {

WORD OutputBitCount() { return static_cast<WORD>(8 * OutputPixelBytes(decoder.decompress, pass.output)); }

// The DIB holds the picture upright.
DibLayout OutputLayout(WORD colourCount) {
    return MakeDibLayout(UprightWidth(pass.outWidth, pass.outHeight), UprightHeight(pass.outWidth, pass.outHeight),
                         OutputBitCount(), colourCount);
}

WORD OutputColourCount() {
    const jpeg_decompress_struct& d = decoder.decompress;
    if (pass.output.quantisesInk) return pass.inkColours->count;
    if (pass.job) return pass.job->picture.colourCount;
    return d.quantize_colors ? static_cast<WORD>(d.actual_number_of_colors) : 0;
}

// The row table is kept from pass to pass and grows when a taller picture
// needs it.
bool LockRowTable(std::uint32_t rows) {
    DWORD bytes = rows * static_cast<DWORD>(sizeof(BYTE*));
    if (!engine.runningPass.rowTableHandle) {
        engine.runningPass.rowTableHandle = GlobalAlloc(GMEM_FIXED, bytes);
    } else if (GlobalSize(engine.runningPass.rowTableHandle) < bytes) {
        HGLOBAL grown = GlobalReAlloc(engine.runningPass.rowTableHandle, bytes, GMEM_MOVEABLE);
        if (!grown) return false;
        engine.runningPass.rowTableHandle = grown;
    }
    if (!engine.runningPass.rowTableHandle) return false;
    engine.runningPass.rowTable = static_cast<BYTE**>(GlobalLock(engine.runningPass.rowTableHandle));
    return engine.runningPass.rowTable != nullptr;
}

// Entry r holds decoded row r: in the DIB, where the top row is stored last,
// or in the turn buffer of a picture to be turned, top first.
void FillRowTable() {
    if (Turns()) {
        for (std::uint32_t row = 0; row < pass.outHeight; ++row)
            engine.runningPass.rowTable[row] = pass.turnRows + std::size_t(row) * pass.rowBytes;
        return;
    }
    BYTE* stored = engine.picture.dibPointer + engine.picture.bitsOffset;
    for (std::uint32_t row = pass.outHeight; row-- > 0; stored += engine.runningPass.rowStride)
        engine.runningPass.rowTable[row] = stored;
}

void WriteColourTable() {
    const jpeg_decompress_struct& d = decoder.decompress;
    if (d.out_color_space == JCS_GRAYSCALE) {
        if (engine.runningPass.colourCount != 0) WriteGrayRamp(engine.picture.dibPointer);
        return;
    }
    if (engine.runningPass.colourCount == 0) return;
    if (pass.output.quantisesInk) {
        const QuantisedColours& c = *pass.inkColours;
        WriteColourMap(engine.picture.dibPointer, c.blue, c.green, c.red, c.count);
        return;
    }
    if (pass.job) {
        const JobPicture& p = pass.job->picture;
        WriteColourMap(engine.picture.dibPointer, p.colourMap[0], p.colourMap[1], p.colourMap[2], p.colourCount);
        return;
    }
    // The colour map follows the output order: blue, green, red.
    WriteColourMap(engine.picture.dibPointer, d.colormap[0], d.colormap[1], d.colormap[2],
                   engine.runningPass.colourCount);
}

// A quit request stops the zero fill: the pass is about to end.
bool PumpBetweenSlices() {
    PumpMessages(reinterpret_cast<j_common_ptr>(&decoder.decompress));
    return !engine.flags.quitRequested;
}

}  // namespace

void AllocateInkRow() {
    jpeg_decompress_struct& d = decoder.decompress;
    JSAMPARRAY rows = (*d.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                             pass.outWidth * d.out_color_components, 1);
    pass.inkRow = rows[0];
}

bool OpenImageFile() {
    int openError = 0;
    engine.runningPass.imageFile = OpenPictureFile(engine.settings.imagePath, &openError);
    if (engine.runningPass.imageFile == nullptr) NoteOpenFailure(openError);
    return engine.runningPass.imageFile != nullptr;
}

void CloseImageFile() {
    if (engine.runningPass.imageFile == nullptr) return;
    std::fclose(engine.runningPass.imageFile);
    engine.runningPass.imageFile = nullptr;
}

bool ConfigureOutput() {
    if (!ChooseOutput(decoder.decompress, pass.scale, pass.output.colourMode, pass.dataEndsEarly, &pass.output))
        return false;
    pass.outWidth = decoder.decompress.output_width;
    pass.outHeight = decoder.decompress.output_height;
    return true;
}

bool DibFitsCap() {
    WORD mostColours = OutputBitCount() == 8 ? kMaxColours : 0;
    std::uint64_t bytes = OutputLayout(mostColours).blockBytes;
    return bytes <= GlobalBlockCap() && bytes <= 0xFFFFFFFFULL;
}

// The quantiser holds the whole picture, as libjpeg's own does, within the
// decoder's memory limit.
bool QuantiserFitsLimit() {
    return !pass.output.quantisesInk || QuantiserBytes(pass.outWidth, pass.outHeight) <= DecoderMemoryLimit();
}

void ReadPictureForQuantiser() {
    jpeg_decompress_struct& d = decoder.decompress;
    StartQuantiser(&d, pass.outWidth, pass.outHeight);
    // A file whose data ends early is read until its rows can only repeat
    // the last: the rest are counted as its copies.
    DataEndWatch watch = WatchForDataEnd(d, false, pass.outWidth);
    watch.eligible = watch.eligible && pass.output.dataEndsEarly;
    const std::uint32_t rowBytes = pass.outWidth * 3;
    decoder.starting = true;
    while (d.output_scanline < pass.outHeight) {
        const std::uint32_t y = d.output_scanline;
        JSAMPROW row = pass.inkRow;
        if (jpeg_read_scanlines(&d, &row, 1) == 0) break;
        InkRowToBgr(pass.inkRow, QuantiserRow(y), pass.outWidth, pass.output.invertedInk);
        const LastRows last{QuantiserRow(y), y > 0 ? QuantiserRow(y - 1) : nullptr, rowBytes, pass.outWidth};
        if (!RestRepeatsLastRow(watch, d, y + 1, last)) {
            CountRow(y);
            continue;
        }
        CountRowAndCopies(y, pass.outHeight - y - 1);
        break;
    }
    decoder.starting = false;
    pass.inkColours = &ChooseColours();
}

bool FillDib() {
    engine.runningPass.colourCount = OutputColourCount();
    DibLayout layout = OutputLayout(engine.runningPass.colourCount);
    if (!engine.picture.dibHandle || !LockRowTable(pass.outHeight)) return false;
    DWORD previousBytes = 0;
    if (!ResizeDibBlockUnfilled(engine.picture.dibHandle, layout, &previousBytes)) return false;
    engine.picture.dibPointer = static_cast<BYTE*>(GlobalLock(engine.picture.dibHandle));
    if (engine.picture.dibPointer == nullptr) return false;
    pass.dibLocked = true;
    // Stopped for a quit, the block keeps the previous picture and its
    // header; the row loop ends the pass before its first row.
    if (!ZeroFillGrowth(engine.picture.dibPointer, previousBytes, static_cast<DWORD>(layout.blockBytes),
                        PumpBetweenSlices))
        return true;
    WriteDibHeader(engine.picture.dibPointer, layout);
    WriteColourTable();
    engine.picture.bitsOffset = layout.bitsOffset;
    engine.runningPass.rowStride = static_cast<DWORD>(layout.rowStride);
    pass.rowBytes = pass.outWidth * (layout.bitCount / 8u);
    FillRowTable();
    return true;
}

}  // namespace quillom
