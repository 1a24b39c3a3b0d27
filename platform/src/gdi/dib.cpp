/*
 * Checks a caller's bitmap header and describes the bitmap as a DibView whose pointers lead into
 * the caller's own memory, so the view is usable only while that memory lives.
 */
#include "gdi/dib.h"

#include <cstdlib>

namespace platform::gdi {
namespace {

bool SupportedDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

}  // namespace

bool ReadDib(const BITMAPINFO* info, const void* bits, UINT usage, DibView& view) {
    if (!info || !bits) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
    if (!SupportedDepth(h.biBitCount) || h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight == 0 ||
        std::labs(h.biHeight) > 32767) {
        return false;
    }
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return false;
    view.width = h.biWidth;
    view.height = static_cast<int>(std::labs(h.biHeight));
    view.bottomUp = h.biHeight > 0;
    view.bitCount = h.biBitCount;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    view.stride = (std::size_t(view.width) * view.bitCount + 31) / 32 * 4;
    view.bits = static_cast<const std::uint8_t*>(bits);
    const int maxColours = view.Indexed() ? 1 << view.bitCount : 0;
    // Zero stands for a full table: at 8 bits, biClrUsed 0 gives 256 entries and 20 gives 20.
    view.tableSize = h.biClrUsed != 0 && int(h.biClrUsed) < maxColours ? int(h.biClrUsed) : maxColours;
    // The table follows biSize bytes, not sizeof(BITMAPINFOHEADER), because longer headers are
    // accepted too.
    view.colourTable = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
    return true;
}

}  // namespace platform::gdi
