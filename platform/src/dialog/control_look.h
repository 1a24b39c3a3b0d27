// How the platform's controls look: the classic colours and the few shapes
// they are drawn from.
#pragma once

#include "platform/gdi.h"
#include "platform/window.h"

namespace platform::dlg {

inline constexpr COLORREF kWindowColour = RGB(255, 255, 255);
inline constexpr COLORREF kTextColour = RGB(0, 0, 0);
inline constexpr COLORREF kFrameColour = RGB(0, 0, 0);
inline constexpr COLORREF kFaceColour = RGB(192, 192, 192);
inline constexpr COLORREF kShadowColour = RGB(128, 128, 128);
inline constexpr COLORREF kLightColour = RGB(255, 255, 255);
inline constexpr COLORREF kGrayTextColour = RGB(128, 128, 128);
inline constexpr COLORREF kSelectionColour = RGB(0, 0, 128);
inline constexpr COLORREF kSelectedTextColour = RGB(255, 255, 255);

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour);
// A frame `thickness` pixels wide just inside `rect`.
void FrameSolid(HDC hdc, const RECT& rect, COLORREF colour, int thickness = 1);
// A face's edges: raised, the light top and left and a two-pixel shadow at
// the bottom and right; pushed, a one-pixel shadow at the top and left.
void DrawFaceEdges(HDC hdc, const RECT& face, bool pushed);
// The dotted rectangle around a focused control's text.
void DrawFocusDots(HDC hdc, const RECT& rect);
RECT Inset(const RECT& rect, int dx, int dy);

// A control's WM_PAINT: BeginPaint with the control's font selected (the
// system font when it has none) and text drawn without a background.
class ControlPaint {
public:
    ControlPaint(HWND hwnd, HFONT font);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC dc() const { return ps_.hdc; }
    const RECT& client() const { return client_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
    RECT client_;
    HGDIOBJ oldFont_;
};

// Width and height of a text in the control's font.
POINT TextSize(HWND hwnd, HFONT font, const char* text, int length);
POINT TextSize(HWND hwnd, HFONT font, const WCHAR* text, int length);

}  // namespace platform::dlg
