// The list messages of the LISTBOX class: adding, removing, finding,
// selecting and reading items.
#include <algorithm>

#include "dialog/list_box_state.h"
#include "platform/controls.h"

namespace platform::dlg {
namespace {

// No buffer size is passed, so the caller must provide the text's length plus one byte, which
// LB_GETTEXTLEN lets it find out. The result leaves out the closing zero.
int CopyText(const ListBoxState& s, int index, LPSTR buffer) {
    if (!s.items.Has(index) || !buffer) return int(LB_ERR);
    const std::string& text = s.items.Text(index);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return int(text.size());
}

LPCSTR TextArgument(LPARAM lParam) { return lParam ? reinterpret_cast<LPCSTR>(lParam) : ""; }

LRESULT Found(int index) { return index < 0 ? LB_ERR : index; }

LRESULT Added(HWND hwnd, ListBoxState& s, int at) {
    if (at < 0) return LB_ERR;
    // Keeps the same item selected when a new one lands at or before it: with item 3 selected,
    // inserting at 1 or at 3 makes the selection 4.
    if (s.selection >= at) ++s.selection;
    ItemsChanged(hwnd, s);
    return at;
}

LRESULT Removed(HWND hwnd, ListBoxState& s, int index) {
    if (!s.items.Remove(index)) return LB_ERR;
    // Removing the selected item leaves none selected; removing an earlier one moves the selection
    // down with its item, so 5 becomes 4 after item 2 goes. A selection of -1 stays, as a removed
    // index is at least 0.
    if (s.selection == index) s.selection = -1;
    if (s.selection > index) --s.selection;
    ItemsChanged(hwnd, s);
    return s.items.Count();
}

LRESULT Reset(HWND hwnd, ListBoxState& s) {
    s.items.Clear();
    s.selection = -1;
    s.top = 0;
    ItemsChanged(hwnd, s);
    return 0;
}

}  // namespace

std::optional<LRESULT> ListMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The cast turns a 16-bit 0xFFFF into -1, which means the end, no selection or a search from
    // the first item, depending on the message.
    int index = INT16(wParam);
    // Worked out for any message, even where lParam is no text; it is just a cast, and the pointer
    // is read only in the cases that use `text`.
    LPCSTR text = TextArgument(lParam);
    switch (msg) {
        case LB_ADDSTRING:
            return Added(hwnd, s, s.items.Add(text));
        case LB_INSERTSTRING:
            // Goes to the given index even in a sorted list; sorting applies to LB_ADDSTRING.
            return Added(hwnd, s, s.items.Insert(index, text));
        case LB_DELETESTRING:
            return Removed(hwnd, s, index);
        case LB_RESETCONTENT:
            return Reset(hwnd, s);
        case LB_SETCURSEL:
            SelectItem(hwnd, s, index);
            // An index of -1 clears the selection and still returns LB_ERR.
            return s.items.Has(index) ? index : LB_ERR;
        case LB_GETCURSEL:
            return s.selection < 0 ? LB_ERR : s.selection;
        case LB_GETTEXT:
            return CopyText(s, index, reinterpret_cast<LPSTR>(lParam));
        case LB_GETTEXTLEN:
            return s.items.Has(index) ? LRESULT(s.items.Text(index).size()) : LB_ERR;
        case LB_GETCOUNT:
            return s.items.Count();
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return Found(s.items.Find(index, text, msg == LB_FINDSTRINGEXACT));
        case LB_SELECTSTRING: {
            int found = s.items.Find(index, text, false);
            // When nothing matches, the old selection stays.
            if (found >= 0) SelectItem(hwnd, s, found);
            return Found(found);
        }
        case LB_GETTOPINDEX:
            return s.top;
        case LB_SETTOPINDEX:
            if (!s.items.Has(index)) return LB_ERR;
            // The top is clamped, so an index near the end may not become the first item shown.
            ScrollListTo(hwnd, s, index);
            return LB_OKAY;
        case LB_GETITEMRECT:
            if (!s.items.Has(index) || !lParam) return LB_ERR;
            *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, index);
            return LB_OKAY;
        case LB_GETITEMDATA:
            return s.items.Has(index) ? LRESULT(s.items.Data(index)) : LB_ERR;
        case LB_SETITEMDATA:
            if (!s.items.Has(index)) return LB_ERR;
            s.items.SetData(index, DWORD(lParam));
            return LB_OKAY;
        case LB_GETITEMHEIGHT:
            return s.itemHeight;
        default:
            // No value, as opposed to a result of 0, tells ListBoxProc to go on with its own
            // messages.
            return std::nullopt;
    }
}

}  // namespace platform::dlg
