// The classic colours and the few shapes the controls are drawn from.
#pragma once

#include <algorithm>

#include "platform/gdi.h"

namespace platform::controls {

inline constexpr COLORREF kWindowColour = RGB(255, 255, 255);
inline constexpr COLORREF kTextColour = RGB(0, 0, 0);
inline constexpr COLORREF kFaceColour = RGB(192, 192, 192);
inline constexpr COLORREF kShadowColour = RGB(128, 128, 128);
inline constexpr COLORREF kLightColour = RGB(255, 255, 255);
inline constexpr COLORREF kSelectionColour = RGB(0, 0, 128);
inline constexpr COLORREF kSelectedTextColour = RGB(255, 255, 255);

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel outline just inside `rect`.
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);
// The light top and left and the two-pixel shadow of a raised face.
void DrawRaisedEdges(HDC dc, const RECT& rect);
RECT Inset(const RECT& rect, int dx, int dy);

}  // namespace platform::controls
