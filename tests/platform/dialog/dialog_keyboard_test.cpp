// The dialog manager's keyboard as a table: a dialog with a label, an edit,
// check boxes (one disabled), push buttons that share a mnemonic with a box,
// a group of radio buttons and OK and Cancel; each row presses keys and
// reads where the focus is, what is checked, which commands came, what the
// edit holds, which button looks default, and how the dialog ended.
#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace dialog_tests {
namespace {

constexpr UINT kKeyboard = 1;
// Differs from IDOK, IDCANCEL and kWatchdogResult, so the result alone tells how a row ended.
constexpr INT16 kSnapshot = -3;
constexpr INT16 kEdit = 101;

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// The order here is the Tab order. WS_GROUP on 106 and again on OK bounds the radio group to 106
// through 108, and only 106 in it is a tab stop. The disabled 103 and 108 are there to be skipped.
constexpr DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", -1, 4, 4, 30, 10, kShown | SS_LEFT},
    {"EDIT", "abc", kEdit, 36, 4, 80, 12, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {"BUTTON", "&Enabled", 102, 4, 20, 60, 10, kTab | BS_AUTOCHECKBOX},
    {"BUTTON", "&Disabled", 103, 70, 20, 60, 10, kTab | BS_AUTOCHECKBOX | WS_DISABLED},
    {"BUTTON", "&Set", 104, 4, 34, 30, 14, kTab | BS_PUSHBUTTON},
    {"BUTTON", "&Screen", 105, 40, 34, 60, 10, kTab | BS_AUTOCHECKBOX},
    {"BUTTON", "Radio &1", 106, 4, 50, 40, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"BUTTON", "Radio &2", 107, 4, 62, 40, 10, kShown | BS_AUTORADIOBUTTON},
    {"BUTTON", "Radio &3", 108, 4, 74, 40, 10, kShown | BS_AUTORADIOBUTTON | WS_DISABLED},
    {"BUTTON", "OK", IDOK, 60, 90, 40, 14, kTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 110, 90, 40, 14, kTab | BS_PUSHBUTTON},
};
constexpr DialogTemplate kKeyboardDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                         10,
                                         10,
                                         160,
                                         110,
                                         "Keys",
                                         "MS Sans Serif",
                                         8,
                                         kItems,
                                         std::size(kItems)};

// The fields from the snapshot stay empty when OK or Cancel ends the dialog first; commands and
// result are filled either way.
struct Outcome {
    std::string focus;
    std::string checked;
    std::string commands;
    std::string edit;
    std::string defaultLook;
    INT16 result = 0;
};

struct KeyRow {
    const char* name;
    const char* keys;  // key names as scripts write them, blank-separated
    std::function<void(HWND)> setup;
    Outcome want;
};

// Googletest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

// Shared by the hook and the WM_COMMAND answer, and cleared in SetUp because both append to its
// strings.
Outcome seen;

// F12 ends a row: the filter notes the dialog's state and ends it.
LRESULT SnapshotFilter(INT16 code, WPARAM, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // The dialog's modal loop offers each message to this hook before handling it. Returning 0
    // lets the message go on to the dialog manager, and returning 1 at the end swallows the F12.
    if (code != MSGF_DIALOGBOX || msg->message != WM_KEYDOWN || msg->wParam != VK_F12) return 0;
    HWND dialog = DialogTest::Current();
    seen.focus = TextOf(GetFocus());
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
        // Only buttons are asked for their check state, since BM_GETCHECK means nothing to the
        // edit or the label.
        if ((code & DLGC_BUTTON) && SendMessage(c, BM_GETCHECK, 0, 0))
            seen.checked += (seen.checked.empty() ? "" : " ") + std::to_string(GetDlgCtrlID(c));
        // A focused push button takes the default look from OK: after "TAB TAB" the focus is on
        // 104, so this reads "&Set". On a check box the look stays with OK.
        if (code & DLGC_DEFPUSHBUTTON) seen.defaultLook = TextOf(c);
    }
    seen.edit = TextOf(GetDlgItem(dialog, kEdit));
    EndDialog(dialog, kSnapshot);
    return 1;
}

class DialogKeyboardTest : public DialogTest, public ::testing::WithParamInterface<KeyRow> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddTemplate(kKeyboard, kKeyboardDialog);
        seen = Outcome{};
        // Installed once the fixture is ready, and removed in TearDown before the window manager
        // is reset.
        SetWindowsHook(WH_MSGFILTER, SnapshotFilter);
    }
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, SnapshotFilter);
        DialogTest::TearDown();
    }
};

TEST_P(DialogKeyboardTest, Row) {
    const KeyRow& row = GetParam();
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (row.setup) row.setup(dialog);
        // TRUE lets the dialog manager give the focus to the first tab stop, the edit, which is
        // where every row starts.
        return TRUE;
    });
    On(WM_COMMAND, [](HWND dialog, WPARAM id, LPARAM lParam) -> std::optional<BOOL> {
        // The high word of lParam is the notification code. The edit's own notifications arrive as
        // WM_COMMAND too and would otherwise be listed as commands.
        if (HIWORD(DWORD(lParam)) != BN_CLICKED) return TRUE;
        // For "ALT+1 DOWN" the mnemonic clicks 106 and the arrow then clicks 107, so this collects
        // "106 107" while only 107 ends up checked.
        seen.commands += (seen.commands.empty() ? "" : " ") + std::to_string(id);
        // The dialog ends with the id of its button, before the closing F12 is read.
        if (id == IDOK || id == IDCANCEL) EndDialog(dialog, INT16(id));
        return TRUE;
    });
    // The keys are queued before the dialog exists, and its modal loop takes them in order once it
    // runs. F12 comes last, so the snapshot sees the effect of all the others.
    PressKeys(std::string(row.keys) + " F12");
    seen.result = Run(kKeyboard);
    const Outcome& want = row.want;
    EXPECT_EQ(want.result, seen.result);
    // Without a snapshot there is no focus, check state or edit text to compare, and the rows
    // leave those fields empty.
    if (seen.result == kSnapshot) {
        EXPECT_EQ(want.focus, seen.focus);
        EXPECT_EQ(want.checked, seen.checked);
        EXPECT_EQ(want.edit, seen.edit);
        EXPECT_EQ(want.defaultLook, seen.defaultLook);
    }
    EXPECT_EQ(want.commands, seen.commands);
}

void DisableOk(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), FALSE); }
// Changes the default id only, so RETURN from the edit yields IDCANCEL, 2, instead of IDOK.
void CancelIsDefault(HWND dialog) { SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0); }
// Posted, not sent, because it runs during WM_INITDIALOG and must act after the initial focus is
// set. It still comes ahead of the F12 queued earlier, as posted messages are taken before input.
// Two zeros mean the next tab stop.
void NextControl(HWND dialog) { PostMessage(dialog, WM_NEXTDLGCTL, 0, 0); }
// A nonzero lParam makes wParam the handle of the control to focus, not a direction.
void ToCancel(HWND dialog) { PostMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDCANCEL).value, 1); }

// Focus, checked ids, commands, edit text, default look, result.
const KeyRow kRows[] = {
    {"NothingPressed", "", nullptr, {"abc", "", "", "abc", "OK", kSnapshot}},
    {"TabMovesOn", "TAB", nullptr, {"&Enabled", "", "", "abc", "OK", kSnapshot}},
    {"TabSkipsTheDisabledBox", "TAB TAB", nullptr, {"&Set", "", "", "abc", "&Set", kSnapshot}},
    {"ShiftTabGoesRound", "SHIFT+TAB", nullptr, {"Cancel", "", "", "abc", "Cancel", kSnapshot}},
    {"TabGoesRound", "TAB TAB TAB TAB TAB TAB TAB", nullptr, {"abc", "", "", "abc", "OK", kSnapshot}},
    {"BackIntoTheEditSelectsItsText", "TAB SHIFT+TAB X", nullptr, {"x", "", "", "x", "OK", kSnapshot}},
    {"SpacePressesTheFocusedBox", "TAB SPACE", nullptr, {"&Enabled", "102", "102", "abc", "OK", kSnapshot}},
    {"AltMnemonicPressesItsBox", "ALT+E", nullptr, {"&Enabled", "102", "102", "abc", "OK", kSnapshot}},
    {"PlainLetterGoesIntoTheEdit", "E", nullptr, {"e", "", "", "e", "OK", kSnapshot}},
    {"PlainLetterIsAMnemonicOutsideTheEdit", "TAB E", nullptr, {"&Enabled", "102", "102", "abc", "OK", kSnapshot}},
    {"SharedMnemonicOnlyMovesTheFocus", "ALT+S", nullptr, {"&Set", "", "", "abc", "&Set", kSnapshot}},
    {"SharedMnemonicMovesToTheNextOfThem", "ALT+S ALT+S", nullptr, {"&Screen", "", "", "abc", "OK", kSnapshot}},
    {"DisabledMnemonicDoesNothing", "ALT+D", nullptr, {"abc", "", "", "abc", "OK", kSnapshot}},
    {"LabelMnemonicMovesToTheNextTabStop", "TAB ALT+N", nullptr, {"abc", "", "", "abc", "OK", kSnapshot}},
    {"ArrowsMoveInTheGroupAndPressRadios",
     "ALT+1 DOWN",
     nullptr,
     {"Radio &2", "107", "106 107", "abc", "OK", kSnapshot}},
    {"ArrowsSkipTheDisabledAndGoRound", "ALT+2 DOWN", nullptr, {"Radio &1", "106", "107 106", "abc", "OK", kSnapshot}},
    {"EnterPressesTheDefaultButton", "RETURN", nullptr, {"", "", "1", "", "", IDOK}},
    {"EnterPressesTheFocusedPushButton", "TAB TAB RETURN", nullptr, {"&Set", "", "104", "abc", "&Set", kSnapshot}},
    {"EnterWithTheDefaultDisabledDoesNothing", "RETURN", DisableOk, {"abc", "", "", "abc", "OK", kSnapshot}},
    {"EnterPressesTheDefaultIdSet", "RETURN", CancelIsDefault, {"", "", "2", "", "", IDCANCEL}},
    {"EscapeCancels", "ESCAPE", nullptr, {"", "", "2", "", "", IDCANCEL}},
    {"NextDialogControlMovesOn", "", NextControl, {"&Enabled", "", "", "abc", "OK", kSnapshot}},
    {"NextDialogControlToAControl", "", ToCancel, {"Cancel", "", "", "abc", "Cancel", kSnapshot}},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyboardTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialog_tests
