/*
 * Turns a template's font and dialog units into pixels: a font gives the base units, and those
 * scale rectangles.
 */
#include "dialog/dialog_units.h"

#include "platform/gdi.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr INT16 kScreenDotsPerInch = 96;
constexpr INT16 kPointsPerInch = 72;
constexpr INT16 kNormalWeight = 400;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

HFONT CreateDialogFont(const char* faceName, INT16 pointSize) {
    // Negative asks for a character height rather than a cell height: 8 points give MulDiv(8, 96,
    // 72) = 11, so -11.
    INT16 height = static_cast<INT16>(-MulDiv(pointSize, kScreenDotsPerInch, kPointsPerInch));
    return CreateFont(height, 0, 0, 0, kNormalWeight, 0, 0, 0, 0, 0, 0, 0, 0, faceName);
}

BaseUnits BaseUnitsOf(HFONT font) {
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    DWORD extent = GetTextExtent(dc, kLetters, INT16(sizeof kLetters - 1));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Halving after dividing by 26 rounds the average over 52 letters: a width of 340 gives 13,
    // then (13 + 1) / 2 = 7.
    return {(LOWORD(extent) / 26 + 1) / 2, metrics.tmHeight};
}

RECT ToPixels(const BaseUnits& units, INT16 x, INT16 y, INT16 cx, INT16 cy) {
    auto across = [&](INT16 v) { return MulDiv(v, INT16(units.x), 4); };
    auto down = [&](INT16 v) { return MulDiv(v, INT16(units.y), 8); };
    INT16 left = across(x);
    INT16 top = down(y);
    // The size is converted by itself, so rounding of the position does not change it.
    return {left, top, INT16(left + across(cx)), INT16(top + down(cy))};
}

}  // namespace platform::dlg
