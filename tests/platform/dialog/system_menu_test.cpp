// The system menu of a dialog: GetSystemMenu and EnableMenuItem, the
// drop-down opened by Alt+Space or a click on the box (greyed items drawn
// grey and never chosen), Alt+F4 and a double click on the box only while
// Close is enabled, and the window-switching keys as system commands a
// dialog sees.
#include <set>
#include <string>

#include "dialog_fixture.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

// Runs a small modal dialog, feeds it keys or clicks, and checks both its result and the system
// commands it received, in order. Keys are sent before the dialog starts; clicks are injected by a
// handler of the running dialog, since they depend on where its window is. RowFilter looks on from
// the message filter and ends the dialog at F12 if nothing else has. Handlers and filter report
// through `commands`, `menuCodes` and `greyInCloseRow`, which SetUp resets.
constexpr UINT kMenuDialog = 1;
// Not the id of a button, so this result means that F12 had to end the dialog.
constexpr INT16 kSnapshot = -3;

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 10, 10, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 60, 10, 40, 14, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                 20,
                                 20,
                                 120,
                                 40,
                                 "Menu",
                                 "MS Sans Serif",
                                 8,
                                 kItems,
                                 std::size(kItems)};

// The WM_SYSCOMMAND values in decimal, in order of arrival and parted by single blanks, so that
// one string comparison checks number and order.
std::string commands;
std::set<INT16> menuCodes;
int greyInCloseRow = 0;

// F12 ends a row where nothing else did; the filter also notes the codes
// of the loops it sees and, in the menu's loop, how grey its Close row is.
LRESULT RowFilter(INT16 code, WPARAM, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    menuCodes.insert(code);
    // Counted afresh at each key pressed in the menu, so the value left behind is that of the last
    // key the menu's loop saw.
    if (code == MSGF_MENU && msg->message == WM_KEYDOWN) {
        RECT box;
        GetWindowRect(DialogTest::Current(), &box);
        // The drop-down opens below the box: Move, then Close.
        greyInCloseRow = 0;
        // 4 + 19 leads to the foot of the box and another 19 past the Move row, so the scan covers
        // the lines from top + 42 up to but not including top + 61.
        for (int y = box.top + 4 + 19 + 19; y < box.top + 4 + 19 + 38; ++y)
            for (int x = box.left + 10; x < box.left + 60; ++x)
                greyInCloseRow += platform::ScreenPixel(x, y) == RGB(128, 128, 128);
    }
    // Acts on F12 in the dialog's own loop only; other messages, and F12 inside the menu's loop,
    // go on with 0. The 1 returned at the end keeps the F12 from being processed further.
    if (code != MSGF_DIALOGBOX || msg->message != WM_KEYDOWN || msg->wParam != VK_F12) return 0;
    EndDialog(DialogTest::Current(), kSnapshot);
    return 1;
}

class SystemMenuTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddTemplate(kMenuDialog, kDialog);
        commands.clear();
        menuCodes.clear();
        // Not 0, so that a test expecting 0 also proves that the row was scanned.
        greyInCloseRow = -1;
        SetWindowsHook(WH_MSGFILTER, RowFilter);
        // Only takes notes: FALSE leaves the command to the default handling, which opens the menu
        // or turns Close into IDCANCEL.
        On(WM_SYSCOMMAND, [](HWND, WPARAM command, LPARAM) -> std::optional<BOOL> {
            commands += (commands.empty() ? "" : " ") + std::to_string(command);
            return FALSE;
        });
        On(WM_COMMAND, [](HWND dialog, WPARAM id, LPARAM) -> std::optional<BOOL> {
            if (id == IDOK || id == IDCANCEL) EndDialog(dialog, INT16(id));
            return TRUE;
        });
    }
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, RowFilter);
        DialogTest::TearDown();
    }
    // Runs the dialog with Close greyed or not, after these keys and F12.
    INT16 RunWith(bool closeGreyed, const std::string& keys) {
        // The menu can only be greyed here, since the dialog's window does not exist before Run
        // creates it.
        On(WM_INITDIALOG, [closeGreyed](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (closeGreyed) EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            return TRUE;
        });
        // Sent before Run, which returns only when the dialog has ended. F12 comes last, so it
        // matters only if the other keys left the dialog open.
        PressKeys(keys + " F12");
        return Run(kMenuDialog);
    }
};

const std::string kClose = std::to_string(SC_CLOSE);

TEST_F(SystemMenuTest, EnableMenuItemGreysAndGetSystemMenuRevertsTheCopy) {
    On(WM_INITDIALOG, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        HMENU menu = GetSystemMenu(dialog, FALSE);
        EXPECT_TRUE(menu);
        EXPECT_EQ(menu, GetSystemMenu(dialog, FALSE));
        // EnableMenuItem returns the state before the call, so this expects enabled and the next
        // line, which enables the item again, expects greyed.
        EXPECT_EQ(MF_ENABLED, EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED));
        EXPECT_EQ(MF_GRAYED, EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED));
        EXPECT_EQ(-1, EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED)) << "no such item";
        // Positions count from 0. Close stays greyed after this line, and that is what makes the
        // check of the fresh copy below meaningful.
        EXPECT_EQ(MF_ENABLED, EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED)) << "Close is second";
        // TRUE throws the changed copy away and returns null; the next call with FALSE makes a new
        // one.
        EXPECT_FALSE(GetSystemMenu(dialog, TRUE));
        HMENU fresh = GetSystemMenu(dialog, FALSE);
        EXPECT_EQ(MF_ENABLED, EnableMenuItem(fresh, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED)) << "back to the default";
        EXPECT_EQ(-1, EnableMenuItem(menu, SC_CLOSE, MF_GRAYED)) << "the old copy is gone";
        EndDialog(dialog, 1);
        return TRUE;
    });
    EXPECT_EQ(1, Run(kMenuDialog));
}

TEST_F(SystemMenuTest, AltF4ClosesOnlyWhileCloseIsEnabled) {
    EXPECT_EQ(IDCANCEL, RunWith(false, "ALT+F4"));
    EXPECT_EQ(kClose, commands);
    // SetUp runs once per test, so the second dialog needs the log emptied by hand.
    commands.clear();
    // With Close greyed, Alt+F4 does not even reach the dialog as a command: the log stays empty
    // and F12 ends the run.
    EXPECT_EQ(kSnapshot, RunWith(true, "ALT+F4"));
    EXPECT_EQ("", commands);
}

TEST_F(SystemMenuTest, AltSpaceOpensTheMenuWhoseCloseItemChoosesClose) {
    // One Down is enough to reach Close, the second item.
    EXPECT_EQ(IDCANCEL, RunWith(false, "ALT+SPACE DOWN RETURN"));
    EXPECT_EQ(std::to_string(SC_KEYMENU) + " " + kClose, commands);
    EXPECT_TRUE(menuCodes.count(MSGF_MENU)) << "the menu's loop filters with MSGF_MENU";
    EXPECT_EQ(0, greyInCloseRow);
}

TEST_F(SystemMenuTest, AGreyedItemIsDrawnGreyAndCannotBeChosen) {
    // The result also shows that Return left the menu open: had it closed, the Esc after it would
    // have gone to the dialog and ended it with IDCANCEL.
    EXPECT_EQ(kSnapshot, RunWith(true, "ALT+SPACE DOWN RETURN ESCAPE"));
    EXPECT_EQ(std::to_string(SC_KEYMENU), commands);
    // The scanned row has 19 * 50 = 950 pixels; only the letters are grey, so a small number has
    // to do.
    EXPECT_GT(greyInCloseRow, 20);
}

TEST_F(SystemMenuTest, AMnemonicChoosesItsItem) {
    EXPECT_EQ(IDCANCEL, RunWith(false, "ALT+SPACE C"));
    EXPECT_EQ(std::to_string(SC_KEYMENU) + " " + kClose, commands);
}

TEST_F(SystemMenuTest, TheSwitchingKeysComeAsSystemCommands) {
    EXPECT_EQ(kSnapshot, RunWith(false, "ALT+ESCAPE CTRL+ESCAPE"));
    EXPECT_EQ(std::to_string(SC_NEXTWINDOW) + " " + std::to_string(SC_TASKLIST), commands);
}

// Clicks on the box, at the dialog's top left corner inside its frame.
class SystemMenuMouseTest : public SystemMenuTest {
protected:
    // Gives a point 12 pixels in from the window's top left corner, in screen coordinates: for a
    // window at 40,40 it is 52,52. It needs the dialog to be open.
    static POINT Box() {
        RECT r;
        GetWindowRect(Current(), &r);
        return {INT16(r.left + 4 + 8), INT16(r.top + 4 + 8)};
    }
    // The pointer moves once and stays, so that two clicks in a row fall on the same spot and can
    // count as a double click.
    static void ClickAt(POINT p, int times) {
        platform::InjectMouseMove(p.x, p.y);
        for (int i = 0; i < times; ++i) {
            platform::InjectMouseButton(platform::MouseButton::Left, true);
            platform::InjectMouseButton(platform::MouseButton::Left, false);
        }
    }
    INT16 RunClicking(bool closeGreyed, int clicks, bool thenClose) {
        On(WM_INITDIALOG, [=](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (closeGreyed) EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            // Posted, not done at once, so that the clicks come when the dialog's loop is running
            // and its window is in place.
            PostMessage(dialog, WM_USER, 0, 0);
            return TRUE;
        });
        On(WM_USER, [=](HWND, WPARAM, LPARAM) -> std::optional<BOOL> {
            // The clicks and F12 are injected together and taken up in turn by whichever loop is
            // running. The click on Close lands 12 + 8 + 19 + 10 = 49 pixels below the window's
            // top, within the 42 to 60 of that row.
            ClickAt(Box(), clicks);
            // The Close item: the second row of the drop-down below the box.
            if (thenClose) ClickAt({INT16(Box().x + 10), INT16(Box().y + 8 + 19 + 10)}, 1);
            PressKeys("F12");
            return TRUE;
        });
        return Run(kMenuDialog);
    }
};

TEST_F(SystemMenuMouseTest, AClickOnTheBoxOpensTheMenuAndAClickChoosesAnItem) {
    EXPECT_EQ(IDCANCEL, RunClicking(false, 1, true));
    EXPECT_EQ(std::to_string(SC_MOUSEMENU) + " " + kClose, commands);
}

TEST_F(SystemMenuMouseTest, ADoubleClickOnTheBoxCloses) {
    // The first click opens the menu and the second one closes the dialog, so both commands appear
    // in the log.
    EXPECT_EQ(IDCANCEL, RunClicking(false, 2, false));
    EXPECT_EQ(std::to_string(SC_MOUSEMENU) + " " + kClose, commands);
}

TEST_F(SystemMenuMouseTest, ADoubleClickOnTheBoxDoesNothingWhileCloseIsGreyed) {
    EXPECT_EQ(kSnapshot, RunClicking(true, 2, false)) << "the second click closed the menu again";
    // The second click adds no command, so the menu's opening is the only entry.
    EXPECT_EQ(std::to_string(SC_MOUSEMENU), commands);
}

}  // namespace
}  // namespace dialog_tests
