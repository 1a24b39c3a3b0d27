/*
 * Creates the predefined drawing objects together on the first request and returns the same
 * handles from then on. Each one is filled in, marked as stock, and handed over to the object
 * registry, and the resulting handle is stored in a table under its stock number. The one-pixel
 * bitmap is made separately on its own first request, as it has no stock number.
 */
#include "gdi/stock.h"

#include <array>

#include "gdi/objects.h"

namespace platform::gdi {
namespace {

// The stock constants index the table directly, so its size follows from the highest one.
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

template <class T>
HGDIOBJ RegisterStock(std::unique_ptr<T> object) {
    // Set before registering, because the move gives the object away.
    object->stock = true;
    return Register(std::move(object));
}

HGDIOBJ MakeBrush(COLORREF colour, bool hollow) {
    auto brush = std::make_unique<Brush>();
    brush->colour = colour;
    brush->hollow = hollow;
    return RegisterStock(std::move(brush));
}

HGDIOBJ MakePen(COLORREF colour, bool null) {
    auto pen = std::make_unique<Pen>();
    pen->colour = colour;
    pen->null = null;
    return RegisterStock(std::move(pen));
}

HGDIOBJ MakeFont(FontSpec desc) {
    auto font = std::make_unique<Font>();
    font->desc = desc;
    return RegisterStock(std::move(font));
}

// The default palette holds the static colours.
HGDIOBJ MakeDefaultPalette() {
    // `entries` and `mapping` run in parallel, logical entry i going to StaticIndex(i). The
    // mapping can be filled in without realizing the palette, since static entries keep their
    // place and colour in the system palette.
    auto palette = std::make_unique<Palette>();
    for (int i = 0; i < kStaticColourCount; ++i) {
        const Rgb c = kStaticColours[i];
        palette->entries.push_back({c.r, c.g, c.b, 0});
        palette->mapping.push_back(BYTE(StaticIndex(i)));
    }
    palette->mapped = true;
    palette->mappingSerial = 1;
    return RegisterStock(std::move(palette));
}

std::array<HGDIOBJ, kStockCount> MakeStockObjects() {
    // Slots that no line below fills keep an empty handle, such as number 9, which lies between
    // NULL_PEN and OEM_FIXED_FONT.
    std::array<HGDIOBJ, kStockCount> stock{};
    stock[WHITE_BRUSH] = MakeBrush(RGB(255, 255, 255), false);
    stock[LTGRAY_BRUSH] = MakeBrush(RGB(192, 192, 192), false);
    stock[GRAY_BRUSH] = MakeBrush(RGB(128, 128, 128), false);
    stock[DKGRAY_BRUSH] = MakeBrush(RGB(64, 64, 64), false);
    stock[BLACK_BRUSH] = MakeBrush(RGB(0, 0, 0), false);
    stock[NULL_BRUSH] = MakeBrush(RGB(0, 0, 0), true);
    stock[WHITE_PEN] = MakePen(RGB(255, 255, 255), false);
    stock[BLACK_PEN] = MakePen(RGB(0, 0, 0), false);
    stock[NULL_PEN] = MakePen(RGB(0, 0, 0), true);
    // Two slots share this description, yet each gets a font object and handle of its own.
    const FontSpec fixed{FontFamily::Mono, 16, false, false};
    stock[OEM_FIXED_FONT] = MakeFont(fixed);
    stock[ANSI_FIXED_FONT] = MakeFont({FontFamily::Mono, 13, false, false});
    stock[ANSI_VAR_FONT] = MakeFont({FontFamily::Sans, 13, false, false});
    stock[SYSTEM_FONT] = MakeFont(SystemFontSpec());
    stock[DEVICE_DEFAULT_FONT] = MakeFont(SystemFontSpec());
    stock[DEFAULT_PALETTE] = MakeDefaultPalette();
    stock[SYSTEM_FIXED_FONT] = MakeFont(fixed);
    return stock;
}

const std::array<HGDIOBJ, kStockCount>& StockObjects() {
    // Initialized once, on the first call, even if several threads arrive together.
    static const std::array<HGDIOBJ, kStockCount> stock = MakeStockObjects();
    return stock;
}

}  // namespace

FontSpec SystemFontSpec() { return {FontFamily::Sans, 16, true, false}; }

HGDIOBJ StockObject(INT16 which) {
    // The index is signed, so negative numbers are refused along with those past the table, and
    // both give an empty handle.
    if (which < 0 || which >= kStockCount) return HGDIOBJ();
    return StockObjects()[which];
}

HBITMAP StockBitmap() {
    static const HBITMAP bitmap = [] {
        auto stock = std::make_unique<Bitmap>();
        stock->surface = MakeSurface(PixelFormat::Mono, 1, 1);
        return HBITMAP(RegisterStock(std::move(stock)));
    }();
    return bitmap;
}

}  // namespace platform::gdi
