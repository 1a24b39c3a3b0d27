// DialogBox as a message trace: what reaches the dialog procedure from the
// template to the first paint, the procedure's return rule, EndDialog from
// WM_INITDIALOG and from a command, nesting, the owner, WM_QUIT and the
// message filter.
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace dialog_tests {
namespace {

// WS_VISIBLE is left out here and added by the templates that want it, so that kHiddenDialog can
// do without.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT kSimple = 1;
constexpr UINT kHidden = 2;
constexpr UINT kInner = 3;

// The order matters: the label has no WS_TABSTOP, which makes the edit the first tab stop. OK and
// Cancel carry the ids that the command handlers look for.
constexpr DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", -1, 4, 4, 40, 10, WS_VISIBLE | SS_LEFT},
    {"EDIT", "text", 101, 44, 4, 80, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "OK", IDOK, 20, 30, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 70, 30, 40, 14, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kSimpleDialog{kModal | WS_VISIBLE, 10, 10, 140, 50, "Simple", "MS Sans Serif", 8, kItems,
                                       std::size(kItems)};
constexpr DialogTemplate kHiddenDialog{kModal,           10, 10, 140, 50, "Hidden", "MS Sans Serif", 8, kItems,
                                       std::size(kItems)};
constexpr DialogTemplate kInnerDialog{kModal | WS_VISIBLE, 30, 30, 140, 50, "Inner", "MS Sans Serif", 8, kItems,
                                      std::size(kItems)};

class DialogBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddTemplate(kSimple, kSimpleDialog);
        AddTemplate(kHidden, kHiddenDialog);
        AddTemplate(kInner, kInnerDialog);
    }
};

// Makes a handler that ends the dialog with `result`. It captures by value because it runs after
// this function has returned. WM_PAINT handlers answer FALSE, as they paint nothing themselves and
// leave that to the default processing.
Answer EndWith(INT16 result, std::optional<BOOL> answer = TRUE) {
    return [=](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        EndDialog(dialog, result);
        return answer;
    };
}

// Ends the dialog with the id of a button that was pressed.
Answer EndOnButton() {
    return [](HWND dialog, WPARAM id, LPARAM lParam) -> std::optional<BOOL> {
        // The edit's focus changes arrive as WM_COMMAND too, so both the code and the id are
        // checked before the dialog is ended.
        if (HIWORD(DWORD(lParam)) == BN_CLICKED && (id == IDOK || id == IDCANCEL)) EndDialog(dialog, INT16(id));
        return TRUE;
    };
}

TEST_F(DialogBoxTest, TraceFromTemplateToFirstPaint) {
    // Ending at the first paint splits the trace in two: what precedes WM_PAINT is the opening,
    // what follows is the closing.
    On(WM_PAINT, EndWith(5, FALSE));
    EXPECT_EQ(5, Run(kSimple));
    EXPECT_EQ(
        "Simple:WM_SETFONT Simple:WM_INITDIALOG "
        // shown after WM_INITDIALOG, activated, the focus to the first tab stop (EN_SETFOCUS)
        "Simple:WM_SHOWWINDOW Simple:WM_ACTIVATEAPP Simple:WM_NCACTIVATE Simple:WM_ACTIVATE Simple:WM_COMMAND "
        "Simple:WM_NCPAINT Simple:WM_ERASEBKGND Simple:WM_PAINT "
        // ended: hidden, deactivated (no owner: the task too), the edit's EN_KILLFOCUS, destroyed
        "Simple:WM_SHOWWINDOW Simple:WM_NCACTIVATE Simple:WM_ACTIVATE Simple:WM_ACTIVATEAPP Simple:WM_COMMAND "
        "Simple:WM_DESTROY Simple:WM_NCDESTROY",
        Log());
}

TEST_F(DialogBoxTest, InitDialogNamesTheFirstTabStopAndTrueGivesItTheFocus) {
    HWND named;
    std::string namedText;
    HWND focusAtPaint;
    On(WM_INITDIALOG, [&](HWND, WPARAM first, LPARAM) -> std::optional<BOOL> {
        named = HWND(first);
        namedText = TextOf(named);
        return TRUE;
    });
    // The focus is read at the first paint because the dialog gives it only after WM_INITDIALOG
    // has returned TRUE.
    On(WM_PAINT, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        focusAtPaint = GetFocus();
        EndDialog(dialog, 0);
        return FALSE;
    });
    Run(kSimple);
    EXPECT_EQ("text", namedText) << "the edit, the first control with WS_TABSTOP";
    EXPECT_EQ(named, focusAtPaint);
}

TEST_F(DialogBoxTest, InitDialogFalseLeavesTheFocusWhereTheProcedurePutIt) {
    HWND cancel;
    HWND focusAtPaint;
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        cancel = GetDlgItem(dialog, IDCANCEL);
        // Cancel is not the first tab stop, so finding the focus on it later shows that the
        // default choice was not applied.
        SetFocus(cancel);
        return FALSE;
    });
    On(WM_PAINT, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        focusAtPaint = GetFocus();
        EndDialog(dialog, 0);
        return FALSE;
    });
    Run(kSimple);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(cancel, focusAtPaint);
}

// A procedure returns only whether it handled a message; the result for the sender goes through
// DWL_MSGRESULT.
TEST_F(DialogBoxTest, WindowResultIsTheMessageResultOfAHandledMessage) {
    constexpr UINT kSets = WM_USER + 10;
    constexpr UINT kHandlesOnly = WM_USER + 11;
    constexpr UINT kLeaves = WM_USER + 12;
    On(kSets, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        SetWindowLong(dialog, DWL_MSGRESULT, 42);
        return TRUE;
    });
    On(kHandlesOnly, [](HWND, WPARAM, LPARAM) -> std::optional<BOOL> { return TRUE; });
    std::vector<LRESULT> results;
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        // A braced list is evaluated left to right, so the sends happen in this order. The 0
        // straight after the first 42 shows that a stored result does not carry over to the next
        // message. kLeaves has no handler.
        results = {SendMessage(dialog, kSets, 0, 0), SendMessage(dialog, kHandlesOnly, 0, 0),
                   SendMessage(dialog, kLeaves, 0, 0), SendMessage(dialog, kSets, 0, 0)};
        EndDialog(dialog, 0);
        return TRUE;
    });
    Run(kSimple);
    EXPECT_EQ((std::vector<LRESULT>{42, 0, 0, 42}), results) << "set, handled without a result, left, set again";
}

TEST_F(DialogBoxTest, EndDialogInInitDialogNeverShowsTheDialog) {
    On(WM_INITDIALOG, EndWith(9));
    HWND owner = CreateWindowEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(),
                                nullptr);
    // WM_SHOWWINDOW and WM_PAINT are watched so that their absence from the log proves the dialog
    // was never shown.
    Watch({WM_INITDIALOG, WM_SHOWWINDOW, WM_PAINT, WM_DESTROY});
    EXPECT_EQ(9, Run(kSimple, owner));
    EXPECT_EQ("Simple:WM_INITDIALOG Simple:WM_DESTROY", Log());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(owner, GetActiveWindow());
}

TEST_F(DialogBoxTest, EndDialogFromACommand) {
    On(WM_COMMAND, [](HWND dialog, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id == IDCANCEL) EndDialog(dialog, 3);
        return TRUE;
    });
    On(WM_INITDIALOG, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        // Posted rather than sent, so the command is taken by the dialog's own loop after
        // WM_INITDIALOG has returned.
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    });
    EXPECT_EQ(3, Run(kSimple));
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
    HWND owner = CreateWindowEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
    // Without an active owner at the start, the last check could not show that activation came
    // back.
    ASSERT_EQ(owner, GetActiveWindow());
    // Starts as TRUE so that the test fails if the paint handler never runs.
    BOOL enabledInside = TRUE;
    HWND activeInside;
    On(WM_PAINT, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        enabledInside = IsWindowEnabled(owner);
        activeInside = GetActiveWindow();
        EndDialog(dialog, 1);
        return FALSE;
    });
    Run(kSimple, owner);
    EXPECT_FALSE(enabledInside);
    EXPECT_NE(owner, activeInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(owner, GetActiveWindow());
}

TEST_F(DialogBoxTest, APlaceRelativeToTheOwnersClientArea) {
    HWND owner = CreateWindowEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
    RECT frame{};
    RECT client{};
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        GetWindowRect(dialog, &frame);
        GetClientRect(dialog, &client);
        EndDialog(dialog, 0);
        return TRUE;
    });
    Run(kSimple, owner);
    // 10,10 and 140 by 50 dialog units at 6 by 13 pixels a unit, the
    // client area inside a modal frame of 4 and a caption of 19.
    EXPECT_EQ(100 + 15 - 4, frame.left);
    // A vertical unit is an eighth of 13 pixels: 10 units are 16.25, taken as 16. The template
    // places the client area, so the frame and caption above it are subtracted, giving 43.
    EXPECT_EQ(50 + 16 - 4 - 19, frame.top);
    // A horizontal unit is a quarter of 6 pixels: 140 * 6 / 4 = 210.
    EXPECT_EQ(210, client.right);
    // 50 * 13 / 8 = 81.25, taken as 81.
    EXPECT_EQ(81, client.bottom);
}

// Both dialogs share the same handlers, and the caption text tells them apart.
TEST_F(DialogBoxTest, ADialogOpenedFromADialogClosesInTurn) {
    Watch({WM_INITDIALOG, WM_DESTROY});
    std::vector<std::string> steps;
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        // Posting lets each dialog finish its initialisation first; the outer one then opens the
        // inner from its running loop.
        PostMessage(dialog, WM_USER, 0, 0);
        return TRUE;
    });
    On(WM_USER, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (TextOf(dialog) == "Inner") {
            // For a popup window GetParent returns the owner, here the outer dialog.
            steps.push_back(std::string("outer enabled ") + (IsWindowEnabled(GetParent(dialog)) ? "yes" : "no"));
            EndDialog(dialog, 2);
            return TRUE;
        }
        // Returns only when the inner dialog has ended, so its "outer enabled" step is recorded
        // before the two below.
        INT16 inner = Run(kInner, dialog);
        steps.push_back("inner " + std::to_string(inner));
        steps.push_back(std::string("active ") + (GetActiveWindow() == dialog ? "outer" : "other"));
        EndDialog(dialog, 1);
        return TRUE;
    });
    EXPECT_EQ(1, Run(kSimple));
    EXPECT_EQ((std::vector<std::string>{"outer enabled no", "inner 2", "active outer"}), steps);
    EXPECT_EQ("Simple:WM_INITDIALOG Inner:WM_INITDIALOG Inner:WM_DESTROY Simple:WM_DESTROY", Log());
}

TEST_F(DialogBoxTest, QuitDuringADialogEndsItAndStaysForTheLoopOutside) {
    On(WM_INITDIALOG, [](HWND, WPARAM, LPARAM) -> std::optional<BOOL> {
        PostQuitMessage(4);
        return TRUE;
    });
    // No handler calls EndDialog, so the result is 0 and not the quit code; the 4 is found only in
    // the message left in the queue.
    EXPECT_EQ(0, Run(kSimple));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_QUIT, msg.message);
    EXPECT_EQ(4, msg.wParam);
}

TEST_F(DialogBoxTest, AHiddenTemplateIsShownOnceTheQueueIsIdle) {
    Watch({WM_USER, WM_SHOWWINDOW});
    On(WM_INITDIALOG, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        PostMessage(dialog, WM_USER, 0, 0);
        return TRUE;
    });
    // A paint needs a visible window, so this dialog can end only after it has been shown. The
    // second WM_SHOWWINDOW in the log is the hiding at the end.
    On(WM_PAINT, EndWith(0, FALSE));
    Run(kHidden);
    EXPECT_EQ("Hidden:WM_USER+0 Hidden:WM_SHOWWINDOW Hidden:WM_SHOWWINDOW", Log()) << "the posted message first";
}

TEST_F(DialogBoxTest, OtherWindowsTimersRunUnderTheDialog) {
    int ticks = 0;
    On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        SetTimer(dialog, 1, 100, nullptr);
        return TRUE;
    });
    HWND owner = CreateWindowEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(),
                                nullptr);
    // The timer callback must be a plain function and cannot capture `ticks`, so it reaches the
    // count through this static pointer. It is assigned separately because a static initialiser
    // would run only once and keep the address of an old local.
    static int* counter;
    counter = &ticks;
    SetTimer(owner, 7, 55, AsFarProc(+[](HWND, UINT, UINT, DWORD) { ++*counter; }));
    On(WM_TIMER, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        // The callback only counts; the dialog's own timer looks at the count and ends the dialog
        // once the owner's timer has fired three times.
        if (ticks >= 3) EndDialog(dialog, 1);
        return TRUE;
    });
    EXPECT_EQ(1, Run(kSimple, owner));
    EXPECT_GE(ticks, 3);
}

LRESULT RecordingFilter(INT16 code, WPARAM, LPARAM lParam);
std::vector<std::pair<INT16, UINT>> filtered;
// The hook that was installed before, as returned by SetWindowsHook; DefHookProc needs it to pass
// messages on.
HOOKPROC belowFilter;

// For this kind of hook lParam is a pointer to the message. A nonzero return consumes it, and
// other messages go on down the chain.
LRESULT RecordingFilter(INT16 code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    filtered.emplace_back(code, msg->message);
    // The filter takes Escape: the dialog never sees it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return 1;
    return DefHookProc(code, wParam, lParam, &belowFilter);
}

TEST_F(DialogBoxTest, EveryMessageGoesThroughTheMessageFilterFirst) {
    filtered.clear();
    belowFilter = SetWindowsHook(WH_MSGFILTER, RecordingFilter);
    // Both keys wait in the queue until the dialog's loop takes them. Escape comes first and would
    // end the dialog with IDCANCEL, so a result of IDOK shows that the filter held it back.
    Press(VK_ESCAPE, 0x1B);
    Press(VK_RETURN, '\r');
    On(WM_COMMAND, EndOnButton());
    EXPECT_EQ(IDOK, Run(kSimple)) << "Escape was consumed by the filter";
    // Unhooked before the ASSERT, which leaves the test at once on failure and would keep the hook
    // installed.
    UnhookWindowsHook(WH_MSGFILTER, RecordingFilter);
    ASSERT_FALSE(filtered.empty());
    for (const auto& [code, message] : filtered) EXPECT_EQ(MSGF_DIALOGBOX, code) << message;
}

TEST_F(DialogBoxTest, AMissingTemplateGivesMinusOne) {
    // No template was added under 99. The second call uses an id that does exist, but with a null
    // module instead of the one the templates belong to.
    EXPECT_EQ(-1, Run(99));
    EXPECT_EQ(-1, DialogBox(HINSTANCE(), MAKEINTRESOURCE(kSimple), HWND(), TestDialogProc)) << "another module";
}

}  // namespace
}  // namespace dialog_tests
