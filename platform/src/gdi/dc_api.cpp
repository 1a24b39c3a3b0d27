// Memory DCs, saving and restoring DCs, and the DC attribute calls.
#include "gdi/dc.h"
#include "gdi/stock.h"

using namespace platform::gdi;

namespace {

// Selects every object of `a` into the DC in place of what it has, falling
// back to the defaults for objects deleted since they were saved.
void SelectAttributes(DeviceContext& dc, DcAttributes a) {
    const auto valid = [](HGDIOBJ object, HGDIOBJ fallback) { return FindAny(object) ? object : fallback; };
    a.brush = HBRUSH(valid(a.brush, StockObject(WHITE_BRUSH)));
    a.pen = HPEN(valid(a.pen, StockObject(BLACK_PEN)));
    a.font = HFONT(valid(a.font, StockObject(SYSTEM_FONT)));
    a.palette = HPALETTE(valid(a.palette, StockObject(DEFAULT_PALETTE)));
    if (dc.memory) a.bitmap = HBITMAP(valid(a.bitmap, StockBitmap()));
    // A reference into the DC, so the counts must be moved before the assignment at the end
    // overwrites the old handles.
    const DcAttributes& old = dc.attributes;
    NoteSelected(a.brush, old.brush);
    NoteSelected(a.pen, old.pen);
    NoteSelected(a.font, old.font);
    NoteSelected(a.palette, old.palette);
    NoteSelected(a.bitmap, old.bitmap);
    dc.attributes = a;
}

// Stores a new value in one attribute and returns the old one, or `failure` for an unknown DC.
// Field is deduced apart from T, so an attribute's type may differ from the type the API call
// returns.
template <class T, class Field>
T Exchange(HDC hdc, Field DcAttributes::*field, T value, T failure) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return failure;
    T old = static_cast<T>(dc->attributes.*field);
    dc->attributes.*field = value;
    return old;
}

template <class T, class Field>
T Read(HDC hdc, Field DcAttributes::*field, T failure) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? static_cast<T>(dc->attributes.*field) : failure;
}

// Its high byte is 0xFF, which RGB() never produces, so callers can tell failure from an old
// colour.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

}  // namespace

// A null reference is accepted, but any other must name a live DC. Nothing is copied from it: the
// new DC starts with the defaults and the stock bitmap.
HDC CreateCompatibleDC(HDC reference) {
    if (reference && !FindDC(reference)) return HDC();
    return MakeDC(HWND(), true, POINT{}, {});
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->memory) return FALSE;  // window DCs go back by ReleaseDC or EndPaint
    FreeDC(hdc);
    return TRUE;
}

// Returns the depth after saving, so levels count from 1 and 0 means failure. The copied handles
// are not counted as selections, which is why SelectAttributes must check that they still exist.
INT16 SaveDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.size() >= 1000) return 0;
    dc->saved.push_back(dc->attributes);
    return static_cast<INT16>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT16 saved) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.empty()) return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // With 3 levels saved, -1 gives level 3 and -3 gives level 1; -4 gives 0 and is refused, as is
    // a plain 0.
    const int level = saved < 0 ? depth + 1 + saved : saved;  // -1 is the latest
    if (level < 1 || level > depth) return FALSE;
    // Copied out first because the resize drops this level along with all later ones: restoring
    // level 1 of 3 leaves none.
    DcAttributes attributes = dc->saved[level - 1];
    dc->saved.resize(level - 1);
    SelectAttributes(*dc, attributes);
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    return Exchange(hdc, &DcAttributes::textColour, colour, kInvalidColour);
}
// An unknown DC reads as 0, the same value as black.
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &DcAttributes::textColour, COLORREF(0)); }
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return Exchange(hdc, &DcAttributes::backgroundColour, colour, kInvalidColour);
}
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &DcAttributes::backgroundColour, COLORREF(0)); }

// Returns the previous mode. 0 means a refused mode or an unknown DC, and nothing is changed.
INT16 SetBkMode(HDC hdc, INT16 mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(hdc, &DcAttributes::backgroundMode, mode, INT16(0));
}
INT16 GetBkMode(HDC hdc) { return Read(hdc, &DcAttributes::backgroundMode, INT16(0)); }

UINT SetTextAlign(HDC hdc, UINT align) { return Exchange(hdc, &DcAttributes::textAlign, align, UINT(0)); }
UINT GetTextAlign(HDC hdc) { return Read(hdc, &DcAttributes::textAlign, UINT(0)); }

INT16 SetStretchBltMode(HDC hdc, INT16 mode) {
    // The three modes are the consecutive values 1 to 3, so a range check is enough.
    if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    return Exchange(hdc, &DcAttributes::stretchMode, mode, INT16(0));
}
INT16 GetStretchBltMode(HDC hdc) { return Read(hdc, &DcAttributes::stretchMode, INT16(0)); }

// Only moves the position and draws nothing. The old one comes back with x in the low word and y
// in the high word: (5, -1) gives 0xFFFF0005. A result of 0 can mean either an unknown DC or an
// old position of (0, 0).
DWORD MoveTo(HDC hdc, INT16 x, INT16 y) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    const POINT old = dc->attributes.position;
    dc->attributes.position = {x, y};
    return MAKELONG(WORD(old.x), WORD(old.y));
}

DWORD GetCurrentPosition(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    return MAKELONG(WORD(dc->attributes.position.x), WORD(dc->attributes.position.y));
}
