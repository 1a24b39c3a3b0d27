#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "decode_pass_decoder.h"
#include "decode_pass_ink.h"
#include "decode_pass_quantiser.h"
#include "decode_pass_stages.h"
#include "dib.h"
#include "engine_state.h"
#include "platform/memory.h"

namespace quillom {
namespace {

WORD OutputBitCount() {
    bool indexed = pass.colourMode == kColourMode256 || decoder.decompress.out_color_components == 1;
    return indexed ? 8 : 24;
}

DibLayout OutputLayout(WORD colourCount) {
    return MakeDibLayout(pass.outWidth, pass.outHeight, OutputBitCount(), colourCount);
}

WORD OutputColourCount() {
    const jpeg_decompress_struct& d = decoder.decompress;
    if (pass.quantisesInk) return pass.inkColours->count;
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

// Entry r holds image row r; the top row is stored last.
void FillRowTable() {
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
    if (pass.quantisesInk) {
        const QuantisedColours& c = *pass.inkColours;
        WriteColourMap(engine.picture.dibPointer, c.blue, c.green, c.red, c.count);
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

// Opened without blocking and kept only when it is a regular file, as seen
// on the descriptor that is read: a FIFO, a device or a directory named as
// the picture could stall the open or a read for ever, and fails instead.
bool OpenImageFile() {
    char path[kImagePathBytes + 1];
    std::memcpy(path, engine.settings.imagePath, kImagePathBytes);
    path[kImagePathBytes] = '\0';
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    engine.runningPass.imageFile = regular ? fdopen(fd, "rb") : nullptr;
    if (engine.runningPass.imageFile == nullptr) close(fd);
    return engine.runningPass.imageFile != nullptr;
}

void CloseImageFile() {
    if (engine.runningPass.imageFile == nullptr) return;
    std::fclose(engine.runningPass.imageFile);
    engine.runningPass.imageFile = nullptr;
}

bool ConfigureOutput() {
    jpeg_decompress_struct& d = decoder.decompress;
    switch (d.out_color_space) {
        case JCS_GRAYSCALE:
            pass.colourMode = kColourMode256;
            break;
        case JCS_RGB:
            d.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
            pass.inkPicture = true;
            pass.invertedInk = d.saw_Adobe_marker != 0;
            break;
        default:
            return false;
    }
    if (pass.colourMode == kColourMode256) {
        if (pass.inkPicture) {
            pass.quantisesInk = true;
        } else {
            d.quantize_colors = TRUE;
        }
    }
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(pass.scale);
    jpeg_calc_output_dimensions(&d);
    pass.outWidth = d.output_width;
    pass.outHeight = d.output_height;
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
    return !pass.quantisesInk || QuantiserBytes(pass.outWidth, pass.outHeight) <= DecoderMemoryLimit();
}

void ReadPictureForQuantiser() {
    jpeg_decompress_struct& d = decoder.decompress;
    StartQuantiser(&d, pass.outWidth, pass.outHeight);
    decoder.starting = true;
    while (d.output_scanline < pass.outHeight) {
        const std::uint32_t y = d.output_scanline;
        JSAMPROW row = pass.inkRow;
        if (jpeg_read_scanlines(&d, &row, 1) == 0) break;
        InkRowToBgr(pass.inkRow, QuantiserRow(y), pass.outWidth, pass.invertedInk);
        CountRow(y);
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
