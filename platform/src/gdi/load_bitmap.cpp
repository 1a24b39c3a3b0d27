// LoadBitmap: a module's packed DIB resource as a bitmap of the screen's format.
#include <cstdint>
#include <cstring>

#include "gdi/window_dc.h"
#include "platform/gdi.h"
#include "platform/resource.h"

namespace {

// Where the rows start: after the header and the colour table; 0 when the
// block is too short for what its header says.
std::size_t RowsOffset(const BitmapResource& dib, const BITMAPINFOHEADER& header) {
    std::size_t colours = header.biClrUsed;
    if (colours == 0 && header.biBitCount <= 8) colours = std::size_t(1) << header.biBitCount;
    std::size_t offset = header.biSize + colours * sizeof(RGBQUAD);
    std::size_t width = header.biWidth > 0 ? std::size_t(header.biWidth) : 0;
    std::size_t height = std::size_t(header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight);
    std::size_t stride = (width * header.biBitCount + 31) / 32 * 4;
    return offset + stride * height <= dib.size ? offset : 0;
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    const auto* dib =
        static_cast<const BitmapResource*>(platform::FindNamedResource(module, platform::ResourceType::Bitmap, name));
    if (!dib || !dib->packedDib || dib->size < sizeof(BITMAPINFOHEADER)) return HBITMAP();
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib->packedDib, sizeof header);
    if (header.biSize < sizeof header) return HBITMAP();
    std::size_t offset = RowsOffset(*dib, header);
    if (offset == 0) return HBITMAP();
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib->packedDib);
    // A DC of the screen that draws nowhere gives the screen's format.
    HDC screen = platform::gdi::CreateWindowDeviceContext(HWND(), POINT{}, {});
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, dib->packedDib + offset, info, DIB_RGB_COLORS);
    platform::gdi::DestroyWindowDeviceContext(screen);
    return bitmap;
}
