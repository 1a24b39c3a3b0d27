// CreateDIBitmap: a device bitmap made from a DIB.
#include <cstdlib>

#include "gdi/dc.h"

using platform::gdi::FindDC;

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    const platform::gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc || !header || header->biWidth <= 0 || header->biWidth > 32767 || header->biHeight == 0 ||
        std::labs(header->biHeight) > 32767) {
        return HBITMAP();
    }
    const INT16 width = INT16(header->biWidth);
    const INT16 height = INT16(std::labs(header->biHeight));
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, width, height);
    if (!bitmap || !(init & CBM_INIT)) return bitmap;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The DC's palette decides the colours on the 8-bit screen, as it would
    // for StretchDIBits on the DC itself.
    HPALETTE memoryPrevious = SelectPalette(memory, dc->attributes.palette, TRUE);
    const INT16 painted = StretchDIBits(memory, 0, 0, width, height, 0, 0, width, height, bits, info, usage, SRCCOPY);
    SelectPalette(memory, memoryPrevious, TRUE);
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (painted == 0) {
        DeleteObject(bitmap);
        return HBITMAP();
    }
    return bitmap;
}
