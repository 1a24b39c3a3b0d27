/*
 * Draws the controls' shapes from filled rectangles and single pixels, and wraps the setting up
 * and undoing of a device context. Right and bottom edges are exclusive throughout, which is why
 * the last pixel is at `right - 1`. ControlPaint keeps the font selected for as long as it lives,
 * while TextSize borrows a DC just for the measurement. Both fall back on the system font for a
 * null handle, so measured and painted text agree.
 */
#include "dialog/control_look.h"

namespace platform::dlg {

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC hdc, const RECT& r, COLORREF colour, int t) {
    HBRUSH brush = CreateSolidBrush(colour);
    // The top and bottom strips take the full width and the side strips fit between them: for a 10
    // by 10 square at 0 and `t` 1, the left side runs from y 1 to 9.
    const RECT sides[] = {{r.left, r.top, r.right, INT16(r.top + t)},
                          {r.left, INT16(r.bottom - t), r.right, r.bottom},
                          {r.left, INT16(r.top + t), INT16(r.left + t), INT16(r.bottom - t)},
                          {INT16(r.right - t), INT16(r.top + t), r.right, INT16(r.bottom - t)}};
    for (const RECT& side : sides) FillRect(hdc, &side, brush);
    DeleteObject(brush);
}

void DrawFaceEdges(HDC hdc, const RECT& face, bool pushed) {
    if (pushed) {
        FillSolid(hdc, {face.left, face.top, face.right, INT16(face.top + 1)}, kShadowColour);
        FillSolid(hdc, {face.left, face.top, INT16(face.left + 1), face.bottom}, kShadowColour);
        return;
    }
    // The light edges go first because the shadows overlap their ends; in the other order light
    // pixels would show in the shadow at the top right and bottom left.
    FillSolid(hdc, {face.left, face.top, INT16(face.right - 1), INT16(face.top + 1)}, kLightColour);
    FillSolid(hdc, {face.left, face.top, INT16(face.left + 1), INT16(face.bottom - 1)}, kLightColour);
    FillSolid(hdc, {face.left, INT16(face.bottom - 2), face.right, face.bottom}, kShadowColour);
    FillSolid(hdc, {INT16(face.right - 2), face.top, face.right, face.bottom}, kShadowColour);
}

void DrawFocusDots(HDC hdc, const RECT& r) {
    // Every second pixel is set, counted from the left or top edge, so the dots on opposite sides
    // line up.
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(hdc, INT16(x), r.top, kFrameColour);
        SetPixel(hdc, INT16(x), INT16(r.bottom - 1), kFrameColour);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, INT16(y), kFrameColour);
        SetPixel(hdc, INT16(r.right - 1), INT16(y), kFrameColour);
    }
}

RECT Inset(const RECT& r, int dx, int dy) {
    return {INT16(r.left + dx), INT16(r.top + dy), INT16(r.right - dx), INT16(r.bottom - dy)};
}

ControlPaint::ControlPaint(HWND hwnd, HFONT font) : hwnd_(hwnd) {
    BeginPaint(hwnd, &ps_);
    GetClientRect(hwnd, &client_);
    // The previous font is kept because the destructor has to select it again before EndPaint
    // gives the DC back.
    oldFont_ = SelectObject(ps_.hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    SetBkMode(ps_.hdc, TRANSPARENT);
}

ControlPaint::~ControlPaint() {
    SelectObject(ps_.hdc, oldFont_);
    EndPaint(hwnd_, &ps_);
}

namespace {

// `measure` with the control's font selected in a DC of its own.
template <class Measure>
POINT MeasuredInFont(HWND hwnd, HFONT font, Measure measure) {
    // The DC is fetched and released within the call, so this also works outside WM_PAINT;
    // `measure` must not keep the handle.
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    POINT size = measure(hdc);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return size;
}

}  // namespace

POINT TextSize(HWND hwnd, HFONT font, const char* text, int length) {
    return MeasuredInFont(hwnd, font, [&](HDC hdc) {
        // The width comes packed in the low word and the height in the high word.
        DWORD extent = GetTextExtent(hdc, text, INT16(length));
        return POINT{INT16(LOWORD(extent)), INT16(HIWORD(extent))};
    });
}

POINT TextSize(HWND hwnd, HFONT font, const WCHAR* text, int length) {
    return MeasuredInFont(hwnd, font, [&](HDC hdc) {
        SIZE size{};
        GetTextExtentPointW(hdc, text, INT16(length), &size);
        return POINT{size.cx, size.cy};
    });
}

}  // namespace platform::dlg
