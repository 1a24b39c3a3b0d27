// How an edit looks: its text on white, the selection in the highlight
// colours while it has the focus, a caret line, grey text when disabled.
#include "core/code_page.h"
#include "dialog/control_look.h"
#include "dialog/edit_state.h"

namespace platform::dlg {
namespace {

int FontHeight(HDC hdc) {
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    return metrics.tmHeight;
}

// A span of the shown text from `x`; selected, on the highlight filling its
// own characters' cells.
void DrawSpan(HDC hdc, const std::u16string& shown, int x, int top, const RECT& area, bool selected) {
    if (shown.empty()) return;
    SetTextColor(hdc, selected ? kSelectedTextColour : kTextColour);
    SetBkColor(hdc, kSelectionColour);
    RECT clip = area;
    UINT options = ETO_CLIPPED;
    if (selected) {
        // The opaque fill covers the span's cells, cut to the text area: with an area from 1 to
        // 101, a span at -20 that is 50 wide fills from 1 to 30.
        SIZE cells{};
        GetTextExtentPointW(hdc, shown.c_str(), INT16(shown.size()), &cells);
        options |= ETO_OPAQUE;
        clip.left = INT16(std::max<int>(area.left, x));
        clip.right = INT16(std::max<int>(clip.left, std::min<int>(area.right, x + cells.cx)));
        clip.top = INT16(top);
        clip.bottom = INT16(top + cells.cy);
    }
    ExtTextOutW(hdc, INT16(x), INT16(top), options, &clip, shown.c_str(), UINT(shown.size()), nullptr);
}

}  // namespace

std::u16string ShownText(const EditState& s, std::string_view bytes) {
    // Counts characters, not bytes, so a UTF-8 text shows one password character for each of its
    // own.
    if (s.passwordChar)
        return std::u16string(s.buffer.CharacterCount(bytes), char16_t(UnicodeOf1252(BYTE(s.passwordChar))));
    return s.buffer.utf8() ? Utf8ToUtf16(bytes) : Windows1252ToUtf16(bytes);
}

int TextWidth(HWND hwnd, HFONT font, const std::u16string& shown) {
    return TextSize(hwnd, font, shown.c_str(), int(shown.size())).x;
}

int CaretX(HWND hwnd, const EditState& s, std::size_t index) {
    // `index` is a byte offset and must be a character boundary, since the bytes before it are
    // converted by themselves.
    std::u16string shown = ShownText(s, std::string_view(s.buffer.text()).substr(0, index));
    // With a margin of 1, a scroll of 30 and 50 pixels of text before the index, the caret lies at
    // 21.
    return kEditMargin - s.scroll + TextWidth(hwnd, s.font, shown);
}

void PaintEdit(HWND hwnd, const EditState& s) {
    ControlPaint paint(hwnd, s.font);
    HDC hdc = paint.dc();
    const RECT& client = paint.client();
    FillSolid(hdc, client, kWindowColour);
    const std::string_view text = s.buffer.text();
    const int height = FontHeight(hdc);
    // Centres the line; a font taller than the control starts at the top instead of above it.
    const int top = std::max(0, (client.bottom - height) / 2);
    const RECT area{INT16(kEditMargin), 0, INT16(client.right - kEditMargin), client.bottom};
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool showSelection = enabled && (s.focused || (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL));
    // Without a visible selection both ends are the text's end, so the first span draws everything
    // and the other two are empty.
    const std::size_t a = showSelection ? s.buffer.selectionStart() : text.size();
    const std::size_t b = showSelection ? s.buffer.selectionEnd() : text.size();
    const int x0 = kEditMargin - s.scroll;
    if (!enabled) {
        const std::u16string shown = ShownText(s, text);
        SetTextColor(hdc, kGrayTextColour);
        // Disabled text is drawn in one piece, with neither selection nor caret.
        ExtTextOutW(hdc, INT16(x0), INT16(top), ETO_CLIPPED, &area, shown.c_str(), UINT(shown.size()), nullptr);
        return;
    }
    DrawSpan(hdc, ShownText(s, text.substr(0, a)), x0, top, area, false);
    // The spans start where CaretX puts their first character, the same measure used for the caret
    // and for mouse hits, so all three agree.
    DrawSpan(hdc, ShownText(s, text.substr(a, b - a)), CaretX(hwnd, s, a), top, area, true);
    DrawSpan(hdc, ShownText(s, text.substr(b)), CaretX(hwnd, s, b), top, area, false);
    if (!s.focused) return;
    const int caret = CaretX(hwnd, s, s.buffer.caret());
    // The right edge is included: after text that fills the width, the caret falls in the margin
    // and still shows.
    if (caret >= area.left && caret <= area.right)
        FillSolid(hdc, {INT16(caret), INT16(top), INT16(caret + 1), INT16(top + height)}, kTextColour);
}

}  // namespace platform::dlg
