// The EDIT class, single line: typed Windows-1252 characters, Backspace and
// Delete, the caret and a selection (Shift with the arrows, Home and End, or
// a mouse drag), password style, read-only, EM_LIMITTEXT. A text set that is
// UTF-8 (a file name, say) shows as its characters and is edited by them.
// Without ES_AUTOHSCROLL a character that would not fit the visible width is
// refused; with it the text scrolls to keep the caret in view. Changes
// notify EN_UPDATE then EN_CHANGE; refusals EN_MAXTEXT.
#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "dialog/edit_state.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

// The state of the edits, by window. Parent notifications can destroy a window, so a pointer from
// here must be looked up again after one.
PerWindow<EditState>& States() {
    static PerWindow<EditState> states;
    return states;
}

// The room for text, with the margin taken off both sides.
int VisibleWidth(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return client.right - 2 * kEditMargin;
}

// With ES_AUTOHSCROLL the view follows the caret; without it nothing scrolls.
void KeepCaretInView(HWND hwnd, EditState& s) {
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        s.scroll = 0;
        return;
    }
    // Measures what is shown up to the caret, so password characters and UTF-8 count at their
    // displayed width. With a width of 100, a caret at 130 moves scroll from 0 to 30; a later
    // caret at 20 brings it back to 20.
    const int caret = TextWidth(hwnd, s.font, ShownText(s, s.buffer.text().substr(0, s.buffer.caret())));
    const int width = VisibleWidth(hwnd);
    if (caret < s.scroll) s.scroll = caret;
    if (caret > s.scroll + width) s.scroll = caret - width;
    if (s.scroll < 0) s.scroll = 0;
}

void CaretMoved(HWND hwnd, EditState& s) {
    KeepCaretInView(hwnd, s);
    Redraw(hwnd);
}

// After a change: EN_UPDATE before the new text shows, EN_CHANGE after.
void Changed(HWND hwnd) {
    if (EditState* s = States().Find(hwnd)) {
        s->modified = true;
        KeepCaretInView(hwnd, *s);
    }
    NotifyParent(hwnd, EN_UPDATE);
    // The parent may have destroyed the edit while handling EN_UPDATE; the state is not touched
    // after that call either.
    if (!IsWindow(hwnd)) return;
    Redraw(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
}

// An Unchanged outcome, such as Backspace at the start of the text, sends nothing.
void Report(HWND hwnd, EditOutcome outcome) {
    if (outcome == EditOutcome::Changed) Changed(hwnd);
    if (outcome == EditOutcome::Refused) NotifyParent(hwnd, EN_MAXTEXT);
}

// An empty function means no width check. The other one holds a reference to the state, so it must
// be used at once and not kept.
EditBuffer::Fits FitsFor(HWND hwnd, const EditState& s) {
    if (StyleOf(hwnd) & ES_AUTOHSCROLL) return nullptr;
    return [hwnd, &s](const std::string& candidate) {
        return TextWidth(hwnd, s.font, ShownText(s, candidate)) <= VisibleWidth(hwnd);
    };
}

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

// Uppercase wins if both styles are set.
BYTE CaseOf(HWND hwnd, BYTE c) {
    if (StyleOf(hwnd) & ES_UPPERCASE) return AnsiUpperChar(c);
    if (StyleOf(hwnd) & ES_LOWERCASE) return AnsiLowerChar(c);
    return c;
}

void Type(HWND hwnd, BYTE c) {
    EditState* s = States().Find(hwnd);
    if (!s || ReadOnly(hwnd)) return;
    // Backspace arrives as a character and must be taken before the control characters are dropped
    // below.
    if (c == '\b') {
        Report(hwnd, s->buffer.DeleteBack());
        return;
    }
    // Keeps Tab, Enter, Escape and other control characters out of the text.
    if (c < 0x20 || c == 0x7F) return;
    char typed = char(CaseOf(hwnd, c));
    Report(hwnd, s->buffer.Replace(std::string_view(&typed, 1), FitsFor(hwnd, *s)));
}

// The editing keys; any other takes its default course.
LRESULT Key(HWND hwnd, WPARAM vk, LPARAM lParam) {
    EditState* s = States().Find(hwnd);
    if (!s) return 0;
    // GetKeyState is negative while the key is down.
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const std::size_t caret = s->buffer.caret();
    switch (vk) {
        case VK_LEFT:
            s->buffer.MoveCaret(s->buffer.Before(caret), extend);
            break;
        case VK_RIGHT:
            s->buffer.MoveCaret(s->buffer.After(caret), extend);
            break;
        case VK_HOME:
            s->buffer.MoveCaret(0, extend);
            break;
        case VK_END:
            s->buffer.MoveCaret(s->buffer.text().size(), extend);
            break;
        case VK_DELETE:
            // Returns without CaretMoved: Changed has already scrolled and redrawn, and `s` may be
            // gone after the notifications.
            if (!ReadOnly(hwnd)) Report(hwnd, s->buffer.DeleteForward());
            return 0;
        default:
            return DefWindowProc(hwnd, WM_KEYDOWN, vk, lParam);
    }
    CaretMoved(hwnd, *s);
    return 0;
}

// The character boundary nearest to a client x.
std::size_t IndexAt(HWND hwnd, const EditState& s, int x) {
    // Measures every boundary in turn and keeps the nearest. The strict comparison leaves a tie
    // with the earlier one: for boundaries at 1, 9 and 17, an x of 13 picks the one at 9.
    const std::size_t end = s.buffer.text().size();
    std::size_t best = 0;
    int bestDistance = std::abs(CaretX(hwnd, s, 0) - x);
    for (std::size_t i = 0; i < end;) {
        i = s.buffer.After(i);
        int distance = std::abs(CaretX(hwnd, s, i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void MouseDown(HWND hwnd, LPARAM lParam) {
    // Focus comes before the lookup because taking it notifies the parent, which may destroy the
    // window.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    EditState* s = States().Find(hwnd);
    if (!s) return;
    s->buffer.MoveCaret(IndexAt(hwnd, *s, INT16(LOWORD(DWORD(lParam)))), GetKeyState(VK_SHIFT) < 0);
    s->selecting = true;
    // Capture keeps the moves and the button release coming here when the mouse leaves the edit.
    SetCapture(hwnd);
    CaretMoved(hwnd, *s);
}

void MouseMove(HWND hwnd, LPARAM lParam) {
    EditState* s = States().Find(hwnd);
    if (!s || !s->selecting) return;
    // The signed cast matters during a drag: left of the client area x is negative, and 0xFFFB
    // must read as -5. Extending leaves the anchor where the button went down.
    s->buffer.MoveCaret(IndexAt(hwnd, *s, INT16(LOWORD(DWORD(lParam)))), true);
    CaretMoved(hwnd, *s);
}

void MouseUp(HWND hwnd) {
    EditState* s = States().Find(hwnd);
    if (!s || !s->selecting) return;
    s->selecting = false;
    ReleaseCapture();
}

void FocusChanged(HWND hwnd, bool focused) {
    EditState* s = States().Find(hwnd);
    if (!s) return;
    s->focused = focused;
    // Losing the focus ends a drag, or later moves would go on selecting.
    if (!focused && s->selecting) {
        s->selecting = false;
        ReleaseCapture();
    }
    Redraw(hwnd);
    if (focused) NoteControlFocus(hwnd);
    // Sent last, since the parent's handler may destroy the edit and `s` is not used afterwards.
    NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void SetText(HWND hwnd, const char* text) {
    EditState* s = States().Find(hwnd);
    if (!s) return;
    s->buffer.SetText(text ? text : "");
    s->scroll = 0;
    s->modified = false;
    // Changed marks the text modified, but text set by the program does not count as an edit, so
    // the flag is cleared again afterwards. The second lookup covers a window destroyed by the
    // notifications.
    Changed(hwnd);
    if (EditState* after = States().Find(hwnd)) after->modified = false;
}

LRESULT GetText(HWND hwnd, WPARAM capacity, LPARAM lParam) {
    EditState* s = States().Find(hwnd);
    char* out = reinterpret_cast<char*>(lParam);
    if (!s || !out || capacity == 0) return 0;
    const std::string& text = s->buffer.text();
    // The capacity includes the terminator: with 5, a text of 7 bytes gives 4 and a zero, and 4 is
    // returned.
    std::size_t n = std::min<std::size_t>(text.size(), capacity - 1u);
    text.copy(out, n);
    out[n] = '\0';
    return LRESULT(n);
}

// EM_SETSEL: an end of -1 (or past the text) is the end; a start of -1
// removes the selection.
void SetSelection(HWND hwnd, LPARAM lParam) {
    EditState* s = States().Find(hwnd);
    if (!s) return;
    // Start is in the low word and end in the high word, so 0 and 0xFFFF select the whole text
    // with the caret at its end.
    WORD start = LOWORD(DWORD(lParam));
    WORD end = HIWORD(DWORD(lParam));
    if (start == 0xFFFF) {
        s->buffer.MoveCaret(s->buffer.caret(), false);
    } else {
        s->buffer.Select(start, end == 0xFFFF ? s->buffer.text().size() : end);
    }
    CaretMoved(hwnd, *s);
}

LRESULT Selection(HWND hwnd) {
    EditState* s = States().Find(hwnd);
    if (!s) return 0;
    // Reports the ends in order, whichever holds the caret: an anchor at 5 and a caret at 2 give 2
    // and 5.
    return LRESULT(MAKELONG(WORD(s->buffer.selectionStart()), WORD(s->buffer.selectionEnd())));
}

void ReplaceSelection(HWND hwnd, LPARAM lParam) {
    EditState* s = States().Find(hwnd);
    const char* text = reinterpret_cast<const char*>(lParam);
    // ES_READONLY stops the user's typing, not this message. A null text deletes the selection,
    // and does nothing if there is none.
    if (s) Report(hwnd, s->buffer.Replace(text ? text : "", FitsFor(hwnd, *s)));
}

void SetReadOnly(HWND hwnd, bool readOnly) {
    DWORD style = StyleOf(hwnd);
    SetWindowLong(hwnd, GWL_STYLE, LONG(readOnly ? style | ES_READONLY : style & ~ES_READONLY));
}

LRESULT OnCreate(HWND hwnd, LPARAM lParam) {
    EditState& s = States().Make(hwnd);
    if (StyleOf(hwnd) & ES_PASSWORD) s.passwordChar = '*';
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The first text goes straight into the buffer, so creation sends the parent no EN_UPDATE or
    // EN_CHANGE, unlike WM_SETTEXT.
    if (cs && cs->lpszName) s.buffer.SetText(cs->lpszName);
    return 0;
}

LRESULT OnPaint(HWND hwnd) {
    if (EditState* s = States().Find(hwnd)) {
        // Painting reads a copy, so a change to the stored state meanwhile cannot affect it.
        EditState copy = *s;
        PaintEdit(hwnd, copy);
    } else {
        // Without this the region would stay invalid and WM_PAINT would keep coming.
        ValidateRect(hwnd, nullptr);
    }
    return 0;
}

// Reads a value from the state, or gives 0 for a window that has none.
template <class Get>
LRESULT Answer(HWND hwnd, Get get) {
    EditState* s = States().Find(hwnd);
    return s ? get(*s) : 0;
}

}  // namespace

bool EditShowsUtf8(HWND edit) {
    EditState* s = States().Find(edit);
    return s && s->buffer.utf8();
}

// Handles what is particular to an edit, then offers the rest to the code shared by the controls,
// and last to DefWindowProc.
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            return OnCreate(hwnd, lParam);
        case WM_GETDLGCODE:
            // Asks for characters and arrows but not Tab, which stays with the dialog for moving
            // between controls.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return TRUE;  // the paint covers the whole client area
        case WM_PAINT:
            return OnPaint(hwnd);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged(hwnd, msg == WM_SETFOCUS);
            return 0;
        case WM_CHAR:
            Type(hwnd, BYTE(wParam));
            return 0;
        case WM_KEYDOWN:
            return Key(hwnd, wParam, lParam);
        case WM_LBUTTONDOWN:
        // The second press of a double click acts like a first one: it places the caret.
        case WM_LBUTTONDBLCLK:
            MouseDown(hwnd, lParam);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(hwnd, lParam);
            return 0;
        case WM_LBUTTONUP:
            MouseUp(hwnd);
            return 0;
        case WM_SIZE:
            // A new width can leave the caret out of view, so the scroll is worked out again.
            if (EditState* s = States().Find(hwnd)) CaretMoved(hwnd, *s);
            return 0;
        case WM_SETTEXT:
            SetText(hwnd, reinterpret_cast<const char*>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return GetText(hwnd, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return Answer(hwnd, [](EditState& s) { return LRESULT(s.buffer.text().size()); });
        case EM_GETSEL:
            return Selection(hwnd);
        case EM_SETSEL:
            SetSelection(hwnd, lParam);
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(hwnd, lParam);
            return 0;
        case EM_LIMITTEXT:
            // Applies to later typing and pasting; text already longer is not cut.
            if (EditState* s = States().Find(hwnd)) s->buffer.SetLimit(wParam);
            return 0;
        case EM_GETMODIFY:
            return Answer(hwnd, [](EditState& s) { return LRESULT(s.modified); });
        case EM_SETMODIFY:
            if (EditState* s = States().Find(hwnd)) s->modified = wParam != 0;
            return 0;
        case EM_SETPASSWORDCHAR:
            if (EditState* s = States().Find(hwnd)) {
                s->passwordChar = char(wParam);
                // Other characters have other widths, so the scroll must follow.
                CaretMoved(hwnd, *s);
            }
            return 0;
        case EM_GETPASSWORDCHAR:
            // Through BYTE, a character above 0x7F comes back positive: 0x95 gives 149.
            return Answer(hwnd, [](EditState& s) { return LRESULT(BYTE(s.passwordChar)); });
        case EM_SETREADONLY:
            SetReadOnly(hwnd, wParam != 0);
            return TRUE;
        default:
            break;
    }
    if (std::optional<LRESULT> answer = CommonControlMessage(States(), hwnd, msg, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg
