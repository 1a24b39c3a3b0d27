/*
 * Shows one topic in a child window and turns clicks into calls of the follow callback. All
 * functions share one static Pane: LayOut fills its layout and line height, ScrollTo changes the
 * first line, and Paint and LinkAt convert between layout and window coordinates with both.
 * CreateTopicPane must come first, as the other calls use its window and fonts. After a change of
 * topic or size the layout is made anew before the scroll position is settled.
 */
#include "topic_pane.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/system.h"
#include "topic_layout.h"

namespace platform::helpview {
namespace {

constexpr const char* kPaneClass = "HelpTopicPane";
constexpr int kMargin = 8;
constexpr INT16 kScrollBarId = 1;

struct Pane {
    HWND hwnd;
    HWND scrollBar;
    // Borrowed from the caller of CreateTopicPane, so the fonts must outlive their use by the
    // pane.
    const ViewerFonts* fonts = nullptr;
    FollowLink follow = nullptr;
    Topic topic;
    TopicLayout layout;
    int lineHeight = 1;
    int firstLine = 0;
    std::string pressedLink;  // the link under the last button press
};

Pane& ThePane() {
    static Pane pane;
    return pane;
}

RECT ClientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// The scroll bar's width is left out even when there is nothing to scroll, so the text width does
// not depend on the topic's length.
int TextWidth(const RECT& client) { return client.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * kMargin; }

// Counts whole lines only: a client height of 200 with lines of 13 gives (200 - 8) / 13 = 14. A
// pane too low for one line still counts as one, so that paging moves.
int VisibleLines(const Pane& pane) { return std::max(1, (ClientOf(pane.hwnd).bottom - kMargin) / pane.lineHeight); }

// The height is rounded up to lines, so a last part line can be reached: 300 pixels in lines of 13
// make 24 lines, and with 14 visible the last first line is 10. A topic that fits gives 0.
int LastFirstLine(const Pane& pane) {
    int lines = (pane.layout.height + pane.lineHeight - 1) / pane.lineHeight;
    return std::max(0, lines - VisibleLines(pane));
}

void LayOut(Pane& pane) {
    HDC dc = GetDC(pane.hwnd);
    GdiMeasure measure(dc, *pane.fonts);
    // Kept at 1 or more because the line counts divide by it. It is set before the scroll range,
    // which depends on it and on the new layout.
    pane.lineHeight = std::max(1, measure.LineHeight(TextStyle::Body));
    pane.layout = LayOutTopic(pane.topic, TextWidth(ClientOf(pane.hwnd)), measure);
    ReleaseDC(pane.hwnd, dc);
    SetScrollRange(pane.scrollBar, SB_CTL, 0, INT16(LastFirstLine(pane)), TRUE);
}

void ScrollTo(Pane& pane, int line) {
    // Callers may pass a line beyond either end, as LineFor does at the top and bottom; this is
    // where it is brought into range.
    line = std::clamp(line, 0, LastFirstLine(pane));
    if (line == pane.firstLine) return;
    pane.firstLine = line;
    SetScrollPos(pane.scrollBar, SB_CTL, INT16(line), TRUE);
    InvalidateRect(pane.hwnd, nullptr, TRUE);
}

// The new first line for a scroll code (the thumb's codes bring `thumb`).
int LineFor(const Pane& pane, WPARAM code, int thumb) {
    switch (code) {
        case SB_LINEUP:
            return pane.firstLine - 1;
        case SB_LINEDOWN:
            return pane.firstLine + 1;
        case SB_PAGEUP:
            // A page moves one line less than is visible, so one line stays in view for the
            // reader.
            return pane.firstLine - std::max(1, VisibleLines(pane) - 1);
        case SB_PAGEDOWN:
            return pane.firstLine + std::max(1, VisibleLines(pane) - 1);
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return thumb;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return LastFirstLine(pane);
        default:
            return pane.firstLine;
    }
}

void Paint(Pane& pane) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(pane.hwnd, &ps);
    int top = pane.firstLine * pane.lineHeight;
    int bottom = top + ClientOf(pane.hwnd).bottom;
    for (const Piece& piece : pane.layout.pieces) {
        // Skips pieces scrolled off. One that ends at the top line would otherwise be drawn into
        // the margin.
        if (piece.y + piece.height <= top || piece.y >= bottom) continue;
        COLORREF colour = piece.style == TextStyle::Link ? kLinkColour : kTextColour;
        PaintText(dc, pane.fonts->ForStyle(piece.style), colour, kMargin + piece.x, kMargin + piece.y - top,
                  piece.text);
    }
    EndPaint(pane.hwnd, &ps);
}

std::string LinkAt(const Pane& pane, LPARAM lParam) {
    // Undoes the offsets used in Paint. With the first line at 3 and lines of 13, a click at y 20
    // is at 20 - 8 + 39 = 51 in the layout. The INT16 conversion keeps negative coordinates
    // negative.
    int x = INT16(LOWORD(DWORD(lParam))) - kMargin;
    int y = INT16(HIWORD(DWORD(lParam))) - kMargin + pane.firstLine * pane.lineHeight;
    const Piece* link = pane.layout.LinkAt(x, y);
    return link ? link->link : std::string();
}

LRESULT PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Pane& pane = ThePane();
    switch (msg) {
        case WM_PAINT:
            Paint(pane);
            return 0;
        case WM_VSCROLL:
            ScrollTo(pane, LineFor(pane, wParam, INT16(LOWORD(DWORD(lParam)))));
            return 0;
        case WM_LBUTTONDOWN:
            pane.pressedLink = LinkAt(pane, lParam);
            return 0;
        case WM_LBUTTONUP: {
            std::string link = LinkAt(pane, lParam);
            // Compares targets, not pieces, so a press and a release on two lines of the same
            // wrapped link still count as a click.
            bool same = !link.empty() && link == pane.pressedLink;
            pane.pressedLink.clear();
            // The link is a local copy because following it can replace the layout it was found
            // in.
            if (same && pane.follow) pane.follow(link);
            return 0;
        }
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void PlaceScrollBar(const Pane& pane) {
    RECT client = ClientOf(pane.hwnd);
    INT16 width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(pane.scrollBar, INT16(client.right - width), 0, width, client.bottom, TRUE);
}

}  // namespace

HWND CreateTopicPane(HWND parent, const RECT& place, const ViewerFonts& fonts, FollowLink follow) {
    HINSTANCE instance(GetWindowWord(parent, GWW_HINSTANCE));
    WNDCLASS wc;
    wc.lpfnWndProc = PaneProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = kPaneClass;
    RegisterClass(&wc);
    Pane& pane = ThePane();
    pane = Pane{};
    pane.fonts = &fonts;
    pane.follow = follow;
    pane.hwnd = CreateWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
                             INT16(place.right - place.left), INT16(place.bottom - place.top), parent, HMENU(),
                             instance, nullptr);
    if (!pane.hwnd) return HWND();
    pane.scrollBar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 1, 1, pane.hwnd,
                                  HMENU(kScrollBarId), instance, nullptr);
    PlaceScrollBar(pane);
    return pane.hwnd;
}

void ShowInPane(const Topic& topic) {
    Pane& pane = ThePane();
    pane.topic = topic;
    // Set directly, since ScrollTo does nothing when the line is unchanged and a new topic must be
    // drawn even then.
    pane.firstLine = 0;
    LayOut(pane);
    SetScrollPos(pane.scrollBar, SB_CTL, 0, TRUE);
    InvalidateRect(pane.hwnd, nullptr, TRUE);
}

void PlacePane(const RECT& place) {
    Pane& pane = ThePane();
    MoveWindow(pane.hwnd, place.left, place.top, INT16(place.right - place.left), INT16(place.bottom - place.top),
               TRUE);
    PlaceScrollBar(pane);
    LayOut(pane);
    // A wider or taller pane can lower the last first line, so the old position is clamped against
    // the new layout. The pane is invalidated below because ScrollTo may find nothing to change.
    ScrollTo(pane, pane.firstLine);
    InvalidateRect(pane.hwnd, nullptr, TRUE);
}

void ScrollPane(WPARAM code) {
    Pane& pane = ThePane();
    // The current line stands in for a thumb position, so thumb codes leave the pane where it is.
    ScrollTo(pane, LineFor(pane, code, pane.firstLine));
}

int PaneFirstLine() { return ThePane().firstLine; }

}  // namespace platform::helpview
