// Stock objects, brushes, pens, bitmaps, and selecting and deleting objects.
#include <algorithm>
#include <cstring>

#include "gdi/bitmap_bits.h"
#include "gdi/dc.h"
#include "gdi/screen.h"
#include "gdi/stock.h"

using namespace platform::gdi;
using platform::HandleKind;
using platform::ObjectKind;

namespace {

// Puts the new object in the slot and passes both handles to NoteSelected, which needs the old one
// as well as the new. The caller gets the old handle back and can select it again later.
template <class Handle>
HGDIOBJ Replace(Handle& slot, HGDIOBJ object) {
    const HGDIOBJ previous = slot;
    slot = Handle(object);
    NoteSelected(object, previous);
    return previous;
}

// Gives a null handle, and changes nothing, unless the DC is a memory DC and the object is a
// bitmap.
HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ object) {
    Bitmap* bitmap = Find<Bitmap>(object);
    if (!dc.memory || !bitmap) return HGDIOBJ();
    // Without this early return, selecting the DC's current bitmap again would fail the next test,
    // because the DC's own selection is counted there.
    if (object == dc.attributes.bitmap) return object;
    if (!bitmap->stock && bitmap->selections > 0) return HGDIOBJ();  // held by another DC
    return Replace(dc.attributes.bitmap, object);
}

// The surface format of bitmaps compatible with a DC.
PixelFormat CompatibleFormat(const DeviceContext& dc) {
    // A memory DC passes on the format of its selected bitmap: with a monochrome one selected, a
    // compatible bitmap is monochrome too, whatever the screen is.
    if (dc.memory) {
        if (Bitmap* bitmap = Find<Bitmap>(dc.attributes.bitmap); bitmap && bitmap->surface) {
            return bitmap->surface->Format();
        }
    }
    return ScreenShape().Format();
}

// A null surface ends here as a null handle, so callers can hand over a newly made surface without
// checking it.
HBITMAP RegisterBitmap(std::unique_ptr<Surface> surface) {
    if (!surface) return HBITMAP();
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->surface = std::move(surface);
    return HBITMAP(Register(std::move(bitmap)));
}

// Bits per pixel as a bitmap reports them (true colour counts as 24).
BYTE ReportedBitsPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::Mono:
            return 1;
        case PixelFormat::Indexed8:
            return 8;
        case PixelFormat::Xrgb32:
            return 24;
    }
    return 0;
}

INT16 BitmapInfo(const Bitmap& bitmap, INT16 size, LPVOID buffer) {
    const Surface& s = *bitmap.surface;
    BITMAP info;
    info.bmWidth = static_cast<INT16>(s.Width());
    info.bmHeight = static_cast<INT16>(s.Height());
    info.bmPlanes = 1;
    info.bmBitsPixel = ReportedBitsPerPixel(s.Format());
    // The field is 16 bits wide, so a longer row is reported as 32767 instead of wrapping to a
    // negative number.
    info.bmWidthBytes = static_cast<INT16>(std::min(32767, ClassicRowBytes(s.Width(), info.bmBitsPixel)));
    // A null buffer asks for the size needed, whatever `size` says.
    if (!buffer) return INT16(sizeof(BITMAP));
    // A short buffer gets just the leading bytes and a negative size gets none; the result is the
    // number of bytes copied.
    const int n = std::clamp<int>(size, 0, sizeof(BITMAP));
    std::memcpy(buffer, &info, std::size_t(n));
    return INT16(n);
}

INT16 PaletteInfo(const Palette& palette, INT16 size, LPVOID buffer) {
    // What is reported is the number of entries, not the entries themselves. CreatePalette allows
    // at most 1024, which fits a WORD.
    const WORD count = static_cast<WORD>(palette.entries.size());
    if (!buffer) return INT16(sizeof(WORD));
    if (size < INT16(sizeof(WORD))) return 0;
    std::memcpy(buffer, &count, sizeof(WORD));
    return INT16(sizeof(WORD));
}

}  // namespace

HGDIOBJ GetStockObject(INT16 which) { return StockObject(which); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return HGDIOBJ();
    DcAttributes& a = dc->attributes;
    switch (HandleKind(object.value)) {
        case ObjectKind::Brush:
            return Replace(a.brush, object);
        case ObjectKind::Pen:
            return Replace(a.pen, object);
        case ObjectKind::Font:
            return Replace(a.font, object);
        case ObjectKind::Bitmap:
            return SelectBitmap(*dc, object);
        default:
            return HGDIOBJ();  // palettes go through SelectPalette
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = FindAny(object);
    if (!o) return FALSE;
    // Deleting a stock object counts as success though nothing is freed; Destroy would report
    // failure for it.
    if (o->stock) return TRUE;
    return Destroy(object) ? TRUE : FALSE;
}

INT16 GetObject(HGDIOBJ object, INT16 size, LPVOID buffer) {
    if (Bitmap* bitmap = Find<Bitmap>(object)) return BitmapInfo(*bitmap, size, buffer);
    if (Palette* palette = Find<Palette>(object)) return PaletteInfo(*palette, size, buffer);
    return 0;
}

BOOL UnrealizeObject(HGDIOBJ object) {
    if (Palette* palette = Find<Palette>(object)) {
        // The old mapping stays stored but no longer counts. Unless drawing maps the palette again
        // first, the next realization compares against nothing and reports every entry as changed.
        if (!palette->stock) palette->mapped = false;
        return TRUE;
    }
    return Find<Brush>(object) ? TRUE : FALSE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_unique<Brush>();
    brush->colour = colour;
    return HBRUSH(Register(std::move(brush)));
}

HPEN CreatePen(INT16 style, INT16 width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_NULL) return HPEN();
    auto pen = std::make_unique<Pen>();
    pen->colour = colour;
    // Widths of zero and below become one pixel.
    pen->width = std::max<int>(1, width);
    pen->null = style == PS_NULL;
    return HPEN(Register(std::move(pen)));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, INT16 width, INT16 height) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || width < 0 || height < 0) return HBITMAP();
    // An empty size still gives a handle, to a 1 by 1 monochrome bitmap; negative sizes were
    // refused above.
    if (width == 0 || height == 0) return RegisterBitmap(MakeSurface(PixelFormat::Mono, 1, 1));
    return RegisterBitmap(MakeSurface(CompatibleFormat(*dc), width, height));
}

HBITMAP CreateBitmap(INT16 width, INT16 height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || width <= 0 || height <= 0) return HBITMAP();
    std::unique_ptr<Surface> surface = SurfaceFromBitmapBits(width, height, bitsPerPixel, bits);
    return RegisterBitmap(std::move(surface));
}
