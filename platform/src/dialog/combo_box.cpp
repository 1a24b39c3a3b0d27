// The COMBOBOX class as a drop-down list (CBS_DROPDOWNLIST): a field with
// the choice and an arrow button, and a popup LISTBOX below it that drops on
// a click, F4 or Alt+Down. Its list messages go to that list box; the
// parent hears CBN_SELCHANGE when the choice changes, CBN_DROPDOWN and
// CBN_CLOSEUP around the list, CBN_SETFOCUS and CBN_KILLFOCUS.
#include <algorithm>

#include "dialog/combo_box_state.h"
#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "dialog/list_box_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr INT16 kListId = 1000;

PerWindow<ComboBoxState>& States() {
    static PerWindow<ComboBoxState> states;
    return states;
}

// The list box alone holds the choice, and a negative result means that nothing is chosen.
int Choice(const ComboBoxState& s) { return int(SendMessage(s.list, LB_GETCURSEL, 0, 0)); }

void FitToFont(HWND hwnd, const ComboBoxState& s) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT place{r.left, r.top};
    // GetWindowRect gives screen coordinates, but a child window is moved in its parent's client
    // coordinates.
    ScreenToClient(GetParent(hwnd), &place);
    MoveWindow(hwnd, place.x, place.y, INT16(r.right - r.left), INT16(ComboFieldHeight(hwnd, s.font)), TRUE);
}

void Create(HWND hwnd) {
    ComboBoxState& s = States().Make(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    // The height given at creation covers the field and the dropped list together, so the list
    // gets what the field leaves: 100 with a field of 20 gives 80. At least both borders and one
    // line of pixels remain. This must be read before FitToFont shrinks the window to the field.
    s.listHeight = std::max(r.bottom - r.top - ComboFieldHeight(hwnd, s.font), 2 * GetSystemMetrics(SM_CYBORDER) + 1);
    DWORD sorted = (StyleOf(hwnd) & CBS_SORT) ? LBS_SORT : 0;
    s.list = CreateWindow(kListBoxClass, "", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | sorted, 0, 0,
                          INT16(r.right - r.left), INT16(s.listHeight), hwnd, HMENU(kListId), HINSTANCE(), nullptr);
    // Makes the combo box the receiver of the list's messages, which ComboMessage handles as
    // WM_COMMAND, kDropDownChosen and kDropDownCancelled.
    if (ListBoxState* list = FindListBox(s.list)) list->notify = list->combo = hwnd;
    FitToFont(hwnd, s);
}

// Below the field, or above it when the screen ends first.
void PlaceList(HWND hwnd, const ComboBoxState& s) {
    RECT r;
    GetWindowRect(hwnd, &r);
    INT16 top = r.bottom;
    // On a screen 480 high, a field from 430 to 450 with a list of 80 would end at 530, so the
    // list goes to 430 - 80 = 350. It never starts above the screen's top.
    if (top + s.listHeight > GetSystemMetrics(SM_CYSCREEN)) top = INT16(std::max(0, r.top - s.listHeight));
    MoveWindow(s.list, r.left, top, INT16(r.right - r.left), INT16(s.listHeight), FALSE);
}

void DropDown(HWND hwnd, ComboBoxState& s, bool buttonHeld) {
    if (s.dropped || !s.list) return;
    NotifyParent(hwnd, CBN_DROPDOWN);
    // The parent's handler may have destroyed the combo box, which would leave the state reference
    // dangling.
    if (!States().Find(hwnd)) return;
    // Read after CBN_DROPDOWN, because the parent may fill the list or change the choice in that
    // notification.
    s.choiceBeforeDrop = Choice(s);
    PlaceList(hwnd, s);
    s.dropped = true;
    ShowWindow(s.list, SW_SHOWNA);
    // With the capture, the list also gets clicks outside itself. It is then told whether the
    // button is already down, as when a press on the field opened it.
    SetCapture(s.list);
    if (ListBoxState* list = FindListBox(s.list)) list->tracking = buttonHeld;
    Redraw(hwnd);
}

void CloseUp(HWND hwnd, ComboBoxState& s, bool chosen) {
    if (!s.dropped) return;
    // Cleared before anything else, so a nested call made while the list is closing returns at
    // once.
    s.dropped = false;
    if (GetCapture() == s.list) ReleaseCapture();
    ShowWindow(s.list, SW_HIDE);
    // A cancelled list goes back to the choice it had when it dropped.
    if (!chosen) SendMessage(s.list, LB_SETCURSEL, WPARAM(s.choiceBeforeDrop), 0);
    Redraw(hwnd);
    NotifyParent(hwnd, CBN_CLOSEUP);
    // The CBN_CLOSEUP handler may destroy the window, so its state is looked up before the choice
    // is read. Picking the same item again, say 2 after 2, sends no CBN_SELCHANGE.
    if (chosen && States().Find(hwnd) && Choice(s) != s.choiceBeforeDrop) NotifyParent(hwnd, CBN_SELCHANGE);
}

// A change the list box made itself, by a key: the field shows it at once.
void ListChanged(HWND hwnd, ComboBoxState& s) {
    // Moving the remembered choice along keeps CloseUp from announcing the change a second time.
    // It also makes the change final: after a key moves the choice from 2 to 3, Escape leaves it
    // at 3.
    s.choiceBeforeDrop = Choice(s);
    Redraw(hwnd);
    NotifyParent(hwnd, CBN_SELCHANGE);
}

bool Key(HWND hwnd, ComboBoxState& s, UINT msg, WPARAM key) {
    bool alt = msg == WM_SYSKEYDOWN;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        // Closing with these keys keeps the current choice, as Enter does.
        s.dropped ? CloseUp(hwnd, s, true) : DropDown(hwnd, s, false);
        return true;
    }
    // Other Alt combinations go on to DefWindowProc, which needs them for menus and system
    // commands.
    if (alt) return false;
    if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseUp(hwnd, s, key == VK_RETURN);
        return true;
    }
    SendMessage(s.list, WM_KEYDOWN, key, 0);  // the list's keys move the choice
    return true;
}

void Focus(HWND hwnd, ComboBoxState& s, bool gained) {
    s.focused = gained;
    // Leaving the control cancels an open list, so the parent hears CBN_CLOSEUP before
    // CBN_KILLFOCUS.
    if (!gained) CloseUp(hwnd, s, false);
    if (gained) NoteControlFocus(hwnd);
    Redraw(hwnd);
    NotifyParent(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// The list messages, passed on to the drop-down list.
std::optional<LRESULT> ListMessage(HWND hwnd, ComboBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    static constexpr std::pair<UINT, UINT> kPassed[] = {
        {CB_ADDSTRING, LB_ADDSTRING},       {CB_DELETESTRING, LB_DELETESTRING},
        {CB_GETCOUNT, LB_GETCOUNT},         {CB_GETCURSEL, LB_GETCURSEL},
        {CB_GETLBTEXT, LB_GETTEXT},         {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
        {CB_INSERTSTRING, LB_INSERTSTRING}, {CB_RESETCONTENT, LB_RESETCONTENT},
        {CB_FINDSTRING, LB_FINDSTRING},     {CB_SELECTSTRING, LB_SELECTSTRING},
        {CB_SETCURSEL, LB_SETCURSEL},       {CB_GETITEMDATA, LB_GETITEMDATA},
        {CB_SETITEMDATA, LB_SETITEMDATA},   {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
    };
    for (auto [combo, list] : kPassed) {
        if (msg != combo) continue;
        LRESULT result = SendMessage(s.list, list, wParam, lParam);
        // The message may have changed the chosen item or its text, so the field is repainted. No
        // CBN_SELCHANGE is sent here: the caller made the change itself.
        Redraw(hwnd);
        return result;
    }
    return std::nullopt;
}

// WM_GETTEXT and WM_GETTEXTLENGTH: the chosen item's text.
LRESULT ChoiceText(const ComboBoxState& s, UINT msg, WPARAM capacity, LPARAM buffer) {
    int choice = Choice(s);
    LRESULT length = choice < 0 ? 0 : SendMessage(s.list, LB_GETTEXTLEN, WPARAM(choice), 0);
    if (msg == WM_GETTEXTLENGTH) return length;
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || capacity == 0) return 0;
    // LB_GETTEXT takes no buffer size, so the whole text goes into a string of its own first, with
    // room for the terminator that the length leaves out.
    std::string text(std::size_t(length) + 1, '\0');
    if (choice >= 0) SendMessage(s.list, LB_GETTEXT, WPARAM(choice), reinterpret_cast<LPARAM>(text.data()));
    // One place is kept for the terminator: a text of 8 characters and a capacity of 5 copy 4
    // characters, and 4 is returned.
    std::size_t copied = std::min<std::size_t>(std::size_t(length), capacity - 1u);
    std::copy_n(text.data(), copied, out);
    out[copied] = '\0';
    return LRESULT(copied);
}

std::optional<LRESULT> ComboMessage(HWND hwnd, ComboBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            PaintComboBox(hwnd, s);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_GETDLGCODE:
            // While the list is open the combo box claims all keys; otherwise the dialog would
            // take Enter and Escape for its own buttons.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // SetFocus runs other handlers that may destroy the combo box, so the state is looked
            // up again instead of using s.
            if (ComboBoxState* again = States().Find(hwnd)) DropDown(hwnd, *again, true);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (Key(hwnd, s, msg, wParam)) return 0;
            break;
        case WM_CHAR:
            SendMessage(s.list, WM_CHAR, wParam, lParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Focus(hwnd, s, msg == WM_SETFOCUS);
            return 0;
        case WM_COMMAND:  // from the drop-down list
            if (HIWORD(DWORD(lParam)) == LBN_SELCHANGE) ListChanged(hwnd, s);
            return 0;
        case kDropDownChosen:
        case kDropDownCancelled:
            CloseUp(hwnd, s, msg == kDropDownChosen);
            return 0;
        case CB_SHOWDROPDOWN:
            wParam ? DropDown(hwnd, s, false) : CloseUp(hwnd, s, true);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s.dropped;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return ChoiceText(s, msg, wParam, lParam);
        case WM_DESTROY:
            if (s.list) DestroyWindow(s.list);
            // An empty handle makes DropDown refuse from here on.
            s.list = HWND();
            return 0;
        default:
            return ListMessage(hwnd, s, msg, wParam, lParam);
    }
    return std::nullopt;
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        // The low two style bits select the kind of combo box; answering -1 makes the creation of
        // the window fail.
        if ((StyleOf(hwnd) & 0x3) != CBS_DROPDOWNLIST) return -1;  // only drop-down lists are built
        Create(hwnd);
        return 0;
    }
    ComboBoxState* s = States().Find(hwnd);
    // Messages that arrive before WM_CREATE find no state yet.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Taken before the common handling because the list needs the same font and the field's height
    // depends on it.
    if (msg == WM_SETFONT) {
        s->font = HFONT(wParam);
        SendMessage(s->list, WM_SETFONT, wParam, 0);
        FitToFont(hwnd, *s);
        if (LOWORD(DWORD(lParam))) Redraw(hwnd);
        return 0;
    }
    if (std::optional<LRESULT> handled = CommonControlMessage(States(), hwnd, msg, wParam, lParam)) return *handled;
    if (std::optional<LRESULT> handled = ComboMessage(hwnd, *s, msg, wParam, lParam)) return *handled;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg
