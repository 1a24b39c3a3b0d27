// How an edit looks: its text on white, the selection in the highlight
// colours while it has the focus, a caret line, grey text when disabled.
#include "dialog/control_look.h"
#include "dialog/edit_state.h"

namespace platform::dlg {
namespace {

int FontHeight(HDC hdc) {
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    return metrics.tmHeight;
}

void DrawSpan(HDC hdc, const std::string& shown, std::size_t from, std::size_t to, int x, int top, const RECT& area,
              bool selected) {
    if (from >= to) return;
    SetTextColor(hdc, selected ? kSelectedTextColour : kTextColour);
    SetBkColor(hdc, kSelectionColour);
    RECT clip = area;
    UINT options = ETO_CLIPPED;
    if (selected) {
        options |= ETO_OPAQUE;
        clip.top = INT16(top);
        clip.bottom = INT16(top + FontHeight(hdc));
    }
    ExtTextOut(hdc, INT16(x), INT16(top), options, &clip, shown.c_str() + from, UINT(to - from), nullptr);
}

}  // namespace

std::string ShownText(const EditState& s, const std::string& text) {
    return s.passwordChar ? std::string(text.size(), s.passwordChar) : text;
}

int TextWidth(HWND hwnd, HFONT font, const std::string& text) {
    return TextSize(hwnd, font, text.c_str(), int(text.size())).x;
}

int CaretX(HWND hwnd, const EditState& s, std::size_t index) {
    std::string shown = ShownText(s, s.buffer.text().substr(0, index));
    return kEditMargin - s.scroll + TextWidth(hwnd, s.font, shown);
}

void PaintEdit(HWND hwnd, const EditState& s) {
    ControlPaint paint(hwnd, s.font);
    HDC hdc = paint.dc();
    const RECT& client = paint.client();
    FillSolid(hdc, client, kWindowColour);
    const std::string shown = ShownText(s, s.buffer.text());
    const int height = FontHeight(hdc);
    const int top = std::max(0, (client.bottom - height) / 2);
    const RECT area{INT16(kEditMargin), 0, INT16(client.right - kEditMargin), client.bottom};
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool showSelection = enabled && (s.focused || (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL));
    const std::size_t a = showSelection ? s.buffer.selectionStart() : shown.size();
    const std::size_t b = showSelection ? s.buffer.selectionEnd() : shown.size();
    const int x0 = kEditMargin - s.scroll;
    if (!enabled) {
        SetTextColor(hdc, kGrayTextColour);
        ExtTextOut(hdc, INT16(x0), INT16(top), ETO_CLIPPED, &area, shown.c_str(), UINT(shown.size()), nullptr);
        return;
    }
    DrawSpan(hdc, shown, 0, a, x0, top, area, false);
    DrawSpan(hdc, shown, a, b, x0 + TextWidth(hwnd, s.font, shown.substr(0, a)), top, area, true);
    DrawSpan(hdc, shown, b, shown.size(), x0 + TextWidth(hwnd, s.font, shown.substr(0, b)), top, area, false);
    if (!s.focused) return;
    const int caret = CaretX(hwnd, s, s.buffer.caret());
    if (caret >= area.left && caret <= area.right)
        FillSolid(hdc, {INT16(caret), INT16(top), INT16(caret + 1), INT16(top + height)}, kTextColour);
}

}  // namespace platform::dlg
