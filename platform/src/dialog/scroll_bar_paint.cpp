// The classic look: grey arrow buttons with a black triangle, raised until
// pressed, a grey trough (darker where a held page click works) and a raised
// square thumb, all inside a black outline.
#include <algorithm>

#include "dialog/control_look.h"
#include "dialog/scroll_bar_state.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace platform::dlg {
namespace {

void ArrowButton(HDC dc, const RECT& r, bool up, bool pushed, bool enabled) {
    FillSolid(dc, r, kFaceColour);
    DrawFaceEdges(dc, r, pushed);
    int shift = pushed ? 1 : 0;
    int centreX = (r.left + r.right) / 2 + shift;
    // A button 14 wide gets 3 rows, which are 1, 3 and 5 pixels wide, in reverse order for the
    // down arrow. The lower bound leaves a very narrow button one row.
    int rows = std::max(1, (r.right - r.left) / 4);
    int top = (r.top + r.bottom - rows) / 2 + shift;
    COLORREF ink = enabled ? kTextColour : kShadowColour;
    for (int i = 0; i < rows; ++i) {
        int half = up ? i : rows - 1 - i;
        FillSolid(dc, {INT16(centreX - half), INT16(top + i), INT16(centreX + half + 1), INT16(top + i + 1)}, ink);
    }
}

}  // namespace

// Uses the same geometry as the mouse handling, so each part is drawn where it can be clicked.
// BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
void PaintScrollBar(HWND hwnd, const ScrollBarState& state, bool enabled) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    ScrollGeometry g = ScrollGeometry::Of(client.right, client.bottom);
    // A bar without a range looks disabled too: grey arrows and no thumb.
    bool active = enabled && state.HasRange();
    FillSolid(dc, client, kFaceColour);
    INT16 troughTop = INT16(g.TroughTop()), troughBottom = INT16(g.TroughBottom());
    if (active && g.thumb > 0) {
        // During a drag the thumb follows the cursor, while `position` waits for the parent to set
        // it.
        INT16 position = state.pressed == ScrollPart::Thumb ? state.trackPosition : state.position;
        INT16 thumbTop = INT16(g.ThumbTop(state.minimum, state.maximum, position));
        INT16 thumbBottom = INT16(thumbTop + g.thumb);
        // Only the stretch between the arrow and the thumb darkens, the area where the held click
        // pages.
        if (state.pressed == ScrollPart::PageUp) FillSolid(dc, {0, troughTop, client.right, thumbTop}, kShadowColour);
        if (state.pressed == ScrollPart::PageDown)
            FillSolid(dc, {0, thumbBottom, client.right, troughBottom}, kShadowColour);
        RECT thumb{0, thumbTop, client.right, thumbBottom};
        FrameSolid(dc, thumb, kFrameColour);
        DrawFaceEdges(dc, Inset(thumb, 1, 1), false);
    }
    RECT up{0, 0, client.right, troughTop};
    RECT down{0, troughBottom, client.right, client.bottom};
    ArrowButton(dc, Inset(up, 1, 1), true, state.pressed == ScrollPart::LineUp, active);
    ArrowButton(dc, Inset(down, 1, 1), false, state.pressed == ScrollPart::LineDown, active);
    FrameSolid(dc, up, kFrameColour);
    FrameSolid(dc, down, kFrameColour);
    // The outlines come after the fills, which would otherwise cover them.
    FrameSolid(dc, client, kFrameColour);
    EndPaint(hwnd, &ps);
}

}  // namespace platform::dlg
