// Window words and longs, text, parents, enabling and the simple queries.
#include <algorithm>
#include <cstring>
#include <vector>

#include "window/activation.h"
#include "window/window_tree.h"

namespace {

using platform::wm::FindWindowRecord;
using platform::wm::Window;

// Extra window bytes at a non-negative offset, little-endian as stored.
bool ExtraFits(const Window& w, INT16 index, std::size_t size) {
    // The sign is tested first, since a negative index would turn into a huge unsigned one. With 4
    // extra bytes a WORD fits at offset 2 but not at 3, and a LONG fits at 0 alone.
    return index >= 0 && std::size_t(index) + size <= w.extraBytes.size();
}

}  // namespace

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && platform::wm::IsShownOnScreen(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && !w->HasStyle(WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded; an
// unknown window also gives FALSE.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->HasStyle(WS_DISABLED);
    // The window is already in the requested state, so no WM_ENABLE is sent.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window keeps neither the focus nor the capture.
        platform::wm::MoveFocusOutOf(hwnd);
    }
    // Sent after the style has changed, so that a handler asking IsWindowEnabled gets the new
    // state.
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return HWND();
    // A top-level window has no parent in the tree, so its owner is reported, which may be null.
    return w->IsChild() ? w->parent : w->owner;
}

namespace {

// The list `hwnd` is in: its parent's children, or the top-level z-order.
const std::vector<HWND>* SiblingsOf(const Window& w) {
    // Both lists run from front to back, which lets Sibling treat children and top-level windows
    // alike.
    if (!w.IsChild()) return &platform::wm::TopLevelOrder();
    Window* parent = FindWindowRecord(w.parent);
    return parent ? &parent->children : nullptr;
}

// Next means further back and previous means further forward. Stepping past either end gives a
// null handle instead of going round.
HWND Sibling(HWND hwnd, const Window& w, UINT relation) {
    const std::vector<HWND>* siblings = SiblingsOf(w);
    if (!siblings || siblings->empty()) return HWND();
    if (relation == GW_HWNDFIRST) return siblings->front();
    if (relation == GW_HWNDLAST) return siblings->back();
    auto at = std::find(siblings->begin(), siblings->end(), hwnd);
    if (at == siblings->end()) return HWND();
    if (relation == GW_HWNDNEXT) return at + 1 == siblings->end() ? HWND() : *(at + 1);
    // GetWindow passes just four relations, so what remains here is GW_HWNDPREV.
    return at == siblings->begin() ? HWND() : *(at - 1);
}

}  // namespace

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return HWND();
    switch (relation) {
        case GW_CHILD:
            // The front of the list is the topmost child.
            return w->children.empty() ? HWND() : w->children.front();
        case GW_OWNER:
            return w->owner;
        case GW_HWNDFIRST:
        case GW_HWNDLAST:
        case GW_HWNDNEXT:
        case GW_HWNDPREV:
            return Sibling(hwnd, *w, relation);
        default:
            return HWND();
    }
}

// The explicit comparison keeps a window from counting as its own child.
BOOL IsChild(HWND parent, HWND hwnd) { return hwnd != parent && platform::wm::IsWithin(hwnd, parent) ? TRUE : FALSE; }

// The named indexes read fields of the window record; other values are byte offsets into the extra
// bytes. An offset that does not fit gives 0, which looks the same as a stored 0.
WORD GetWindowWord(HWND hwnd, INT16 index) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWW_HINSTANCE:
            return w->instance.value;
        case GWW_HWNDPARENT:
            return GetParent(hwnd).value;
        case GWW_ID:
            return w->id;
        default:
            break;
    }
    WORD value = 0;
    // Copied bytewise, because a program may choose an odd offset and a direct WORD read could
    // then be misaligned.
    if (ExtraFits(*w, index, sizeof value)) std::memcpy(&value, &w->extraBytes[std::size_t(index)], sizeof value);
    return value;
}

LONG GetWindowLong(HWND hwnd, INT16 index) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->exStyle);
        default:
            break;
    }
    LONG value = 0;
    if (ExtraFits(*w, index, sizeof value)) std::memcpy(&value, &w->extraBytes[std::size_t(index)], sizeof value);
    return value;
}

LONG SetWindowLong(HWND hwnd, INT16 index, LONG value) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // Read before anything is written, as each successful path returns the previous value.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            // The style decides visibility, frame and caption, so layout derived from the old bits
            // may no longer hold.
            platform::wm::NoteLayoutChanged();
            return old;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            return old;
        default:
            break;
    }
    if (!ExtraFits(*w, index, sizeof value)) return 0;
    std::memcpy(&w->extraBytes[std::size_t(index)], &value, sizeof value);
    return old;
}

WORD SetWindowWord(HWND hwnd, INT16 index, WORD value) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !ExtraFits(*w, index, sizeof value)) return 0;
    // The old word is fetched after the range check, so it is the one about to be overwritten.
    WORD old = GetWindowWord(hwnd, index);
    std::memcpy(&w->extraBytes[std::size_t(index)], &value, sizeof value);
    return old;
}

// Text goes through messages, so the window procedure decides how it is stored and read, and a
// control can keep its text in its own way.
void SetWindowText(HWND hwnd, LPCSTR text) { SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

INT16 GetWindowText(HWND hwnd, LPSTR buffer, INT16 capacity) {
    if (!buffer || capacity <= 0) return 0;
    // Terminated beforehand, so the caller has an empty string even if the window procedure writes
    // nothing.
    buffer[0] = '\0';
    return static_cast<INT16>(SendMessage(hwnd, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(buffer)));
}

INT16 GetWindowTextLength(HWND hwnd) { return static_cast<INT16>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
