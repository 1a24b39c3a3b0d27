/*
 * Turns a photograph upright by decoding its rows into a buffer of their own and writing them,
 * turned, into the DIB at the end. The markers must be asked for before the header is read, and
 * the orientation taken from them afterwards. That one value in the pass settings steers every
 * later step: a picture shown as stored gets no buffer and no final copy.
 */
#include "decode_pass_decoder.h"
#include "decode_pass_stages.h"
#include "engine_state.h"
#include "exif_orientation.h"
#include "picture_turn.h"
#include "platform/memory.h"

namespace quillom {

void KeepOrientationMarkers() {
    // 0xFFFF is the largest length a marker segment can state, so no APP1 segment is cut short.
    if (engine.settings.exifOrientation) jpeg_save_markers(&decoder.decompress, JPEG_APP0 + 1, 0xFFFF);
}

void ReadOrientation() {
    pass.orientation =
        engine.settings.exifOrientation ? OrientationOfMarkers(decoder.decompress.marker_list) : kOrientationAsStored;
}

bool Turns() { return pass.orientation != kOrientationAsStored; }

std::uint32_t UprightWidth(std::uint32_t width, std::uint32_t height) {
    return SwapsSides(pass.orientation) ? height : width;
}

std::uint32_t UprightHeight(std::uint32_t width, std::uint32_t height) {
    return SwapsSides(pass.orientation) ? width : height;
}

bool ReserveTurnBuffer() {
    if (!Turns()) return true;
    // Widening the first factor keeps the whole product in 64 bits; the limits tested next make
    // the DWORD cast lossless.
    std::uint64_t bytes =
        std::uint64_t(pass.outWidth) * pass.outHeight * OutputPixelBytes(decoder.decompress, pass.output);
    if (bytes == 0 || bytes > GlobalBlockCap() || bytes > 0xFFFFFFFFULL) return false;
    pass.turnBuffer = GlobalAlloc(GMEM_FIXED, DWORD(bytes));
    pass.turnRows = pass.turnBuffer ? static_cast<BYTE*>(GlobalLock(pass.turnBuffer)) : nullptr;
    return pass.turnRows != nullptr;
}

// The decoded rows, top first in the turn buffer, go upright into the DIB,
// whose rows are stored bottom up.
void TurnUpright() {
    if (!Turns()) return;
    const BITMAPINFOHEADER& header = *reinterpret_cast<const BITMAPINFOHEADER*>(engine.picture.dibPointer);
    const std::uint32_t pixelBytes = header.biBitCount / 8u;
    const std::ptrdiff_t stride = std::ptrdiff_t(engine.runningPass.rowStride);
    BYTE* bits = engine.picture.dibPointer + engine.picture.bitsOffset;
    // The top row is the last one in memory, so writing starts there and steps back by a negative
    // stride: with 100 rows of 304 bytes it starts 99 × 304 = 30096 bytes into the pixels.
    BYTE* top = bits + std::ptrdiff_t(header.biHeight - 1) * stride;
    WriteTurned(pass.turnRows, pass.outWidth, pass.outHeight, pixelBytes, pass.orientation, top, -stride);
}

void ReleaseTurnBuffer() {
    if (!pass.turnBuffer) return;
    GlobalUnlock(pass.turnBuffer);
    GlobalFree(pass.turnBuffer);
    pass.turnBuffer = HGLOBAL();
    pass.turnRows = nullptr;
}

}  // namespace quillom
