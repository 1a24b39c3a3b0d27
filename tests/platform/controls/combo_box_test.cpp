// The drop-down list combo box: its size and messages, the keyboard and the
// mouse as tables, and how it looks with the focus.
#include <gtest/gtest.h>

#include <string>

#include "headless_platform.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "temp_dir.h"

namespace {

// A real combo box is driven through injected keys and mouse events, and three things are compared
// after them: the choice, whether the list is down, and the notifications its parent received. The
// parent's window procedure appends those to this string, and TakeLog hands them out and empties
// it, so an expectation covers what happened since the previous call. Injected input has no effect
// until Pump dispatches it, which the input helpers do themselves. A test that injects a bare
// mouse move relies on a later Pump.
std::string g_log;

// The notification code sits in the high word of lParam, beside the window handle's place in the
// low word. Codes other than these three are swallowed unlogged, so focus changes do not disturb
// the expected strings.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COMMAND) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (HIWORD(DWORD(lParam))) {
        case CBN_SELCHANGE:
            g_log += " SELCHANGE";
            break;
        case CBN_DROPDOWN:
            g_log += " DROPDOWN";
            break;
        case CBN_CLOSEUP:
            g_log += " CLOSEUP";
            break;
        default:
            break;
    }
    return 0;
}

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartHeadlessPlatform(windowsDir_.path());
        WNDCLASS wc;
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "ComboParent";
        ASSERT_TRUE(RegisterClass(&wc));
        parent_ = CreateWindow("ComboParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, HWND(), HMENU(), HINSTANCE(),
                               nullptr);
        combo_ = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 20, 120, 100, parent_,
                              HMENU(5), HINSTANCE(), nullptr);
        ASSERT_TRUE(combo_);
        // The tests count on these indices: 0 JPEG, 1 All Files, 2 Bitmaps, 3 Icons.
        for (const char* text : {"JPEG Images (*.JPG)", "All Files (*.*)", "Bitmaps (*.BMP)", "Icons (*.ICO)"}) {
            SendMessage(combo_, CB_ADDSTRING, 0, LPARAM(text));
        }
        SendMessage(combo_, CB_SETCURSEL, 0, 0);
        SetFocus(combo_);
        Pump();
        // Creating, filling and focusing the box may notify the parent, so the log is emptied once
        // those messages are dispatched.
        g_log.clear();
    }
    void TearDown() override { platform::ResetWindowManager(); }

    void Pump() { testing_support::DispatchWaiting(); }
    void Key(WORD vk, BYTE character = 0, bool alt = false) {
        // Alt must go down before the key and up after it, so that the key arrives with Alt held.
        if (alt) platform::InjectKey(VK_MENU, true);
        platform::InjectKey(vk, true, character);
        platform::InjectKey(vk, false, character);
        if (alt) platform::InjectKey(VK_MENU, false);
        Pump();
    }
    void Press(int x, int y, bool down) {
        // The button event carries no position of its own, so the cursor has to be moved first.
        platform::InjectMouseMove(x, y);
        platform::InjectMouseButton(platform::MouseButton::Left, down);
        Pump();
    }
    void Click(int x, int y) {
        Press(x, y, true);
        Press(x, y, false);
        platform::AdvanceSimulatedClock(platform::ClockMs() + 1000);  // no double-click
    }
    std::string TakeLog() {
        // Every logged word has a space in front, which substr(1) removes; on an empty string that
        // call would throw.
        std::string log = g_log.empty() ? "" : g_log.substr(1);
        g_log.clear();
        return log;
    }
    int Choice() const { return int(SendMessage(combo_, CB_GETCURSEL, 0, 0)); }
    bool Dropped() const { return SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    HWND List() const {
        // The drop-down list is the one popup of the program besides the parent.
        HWND list = GetWindow(parent_, GW_HWNDFIRST);
        while (list == parent_) list = GetWindow(list, GW_HWNDNEXT);
        return list;
    }
    // The screen point in the middle of item `index` of the dropped list.
    POINT ItemPoint(int index) {
        RECT item, list;
        // The item rectangle is relative to the list, while GetWindowRect gives screen
        // coordinates, so the two are added.
        SendMessage(List(), LB_GETITEMRECT, WPARAM(index), LPARAM(&item));
        GetWindowRect(List(), &list);
        return {INT16(list.left + 1 + item.left + 10), INT16(list.top + 1 + (item.top + item.bottom) / 2)};
    }

    testing_support::TempDir windowsDir_;
    HWND parent_;
    HWND combo_;
};

TEST_F(ComboBoxTest, TheFieldIsOneLineAndItsListWaitsHidden) {
    RECT r;
    GetWindowRect(combo_, &r);
    // The box was created 100 high, yet the field itself stays below 30.
    EXPECT_LT(r.bottom - r.top, 30);
    EXPECT_FALSE(IsWindowVisible(List()));
    char text[64];
    GetWindowText(combo_, text, sizeof text);
    EXPECT_STREQ("JPEG Images (*.JPG)", text);
    EXPECT_EQ(4, SendMessage(combo_, CB_GETCOUNT, 0, 0));
    // A start of -1 searches from the first item, and the match is by prefix without regard to
    // case: "bit" finds "Bitmaps (*.BMP)".
    EXPECT_EQ(2, SendMessage(combo_, CB_FINDSTRING, WPARAM(-1), LPARAM("bit")));
    EXPECT_EQ(15, SendMessage(combo_, CB_GETLBTEXTLEN, 1, 0));
    EXPECT_EQ(CB_ERR, SendMessage(combo_, CB_SETCURSEL, 9, 0));
    EXPECT_FALSE(CreateWindow("COMBOBOX", "", WS_CHILD | 0x0002, 0, 0, 50, 50, parent_, HMENU(6), HINSTANCE(), nullptr))
        << "only drop-down lists are built";
}

TEST_F(ComboBoxTest, TheKeyboardChangesTheChoiceWithOrWithoutTheList) {
    struct Step {
        const char* name;
        WORD key;
        BYTE character;
        bool alt;
        int choice;
        bool dropped;
        const char* log;
    };
    // The rows are one continuous session, each starting from the choice and list state the row
    // above left. With the list down, an arrow key changes the choice at once, so Escape closes
    // the list without going back: Up moves 3 to 2, and 2 remains.
    const Step steps[] = {
        {"down", VK_DOWN, 0, false, 1, false, "SELCHANGE"},
        {"end", VK_END, 0, false, 3, false, "SELCHANGE"},
        {"down at the end", VK_DOWN, 0, false, 3, false, ""},
        {"home", VK_HOME, 0, false, 0, false, "SELCHANGE"},
        {"a letter", 'B', 'b', false, 2, false, "SELCHANGE"},
        {"F4 drops", VK_F4, 0, false, 2, true, "DROPDOWN"},
        {"down in the list", VK_DOWN, 0, false, 3, true, "SELCHANGE"},
        {"enter closes", VK_RETURN, 0, false, 3, false, "CLOSEUP"},
        {"alt down drops", VK_DOWN, 0, true, 3, true, "DROPDOWN"},
        {"up in the list", VK_UP, 0, false, 2, true, "SELCHANGE"},
        {"escape closes", VK_ESCAPE, 0, false, 2, false, "CLOSEUP"},
        {"alt up drops too", VK_UP, 0, true, 2, true, "DROPDOWN"},
        {"F4 closes", VK_F4, 0, false, 2, false, "CLOSEUP"},
    };
    for (const Step& step : steps) {
        Key(step.key, step.character, step.alt);
        EXPECT_EQ(step.choice, Choice()) << step.name;
        EXPECT_EQ(step.dropped, Dropped()) << step.name;
        // The state the box reports and the visibility of the list window must agree.
        EXPECT_EQ(step.dropped, bool(IsWindowVisible(List()))) << step.name;
        EXPECT_EQ(step.log, TakeLog()) << step.name;
    }
}

TEST_F(ComboBoxTest, TheMouseDropsTheListChoosesFromItAndAClickElsewhereClosesIt) {
    RECT field;
    GetWindowRect(combo_, &field);
    int fieldX = field.right - 5, fieldY = (field.top + field.bottom) / 2;
    Click(fieldX, fieldY);
    EXPECT_TRUE(Dropped());
    EXPECT_EQ("DROPDOWN", TakeLog());
    RECT list;
    GetWindowRect(List(), &list);
    EXPECT_EQ(field.bottom, list.top);
    EXPECT_EQ(field.left, list.left);
    // Items count from 0, so this is the third one, Bitmaps.
    POINT second = ItemPoint(2);
    Press(second.x, second.y, true);  // pressing and hovering only point at it
    EXPECT_EQ("", TakeLog());
    Press(second.x, second.y, false);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(2, Choice());
    // By mouse the list closes before the change is reported; with the keyboard the change was
    // reported while the list was still down.
    EXPECT_EQ("CLOSEUP SELCHANGE", TakeLog());

    Click(fieldX, fieldY);
    POINT first = ItemPoint(0);
    platform::InjectMouseMove(first.x, first.y);  // hovering points at another item
    Pump();
    // This point is inside the 400 by 400 parent but to the right of the box and its list.
    Click(300, 300);  // a click elsewhere closes it unchanged
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(2, Choice());
    EXPECT_EQ("DROPDOWN CLOSEUP", TakeLog());

    // Pressed on the field, dragged into the list and released on an item.
    Press(fieldX, fieldY, true);
    POINT last = ItemPoint(3);
    platform::InjectMouseMove(last.x, last.y);
    Press(last.x, last.y, false);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(3, Choice());
    EXPECT_EQ("DROPDOWN CLOSEUP SELCHANGE", TakeLog());
    // The list never keeps the focus, even after a drag that ended in it.
    EXPECT_EQ(combo_, GetFocus());
}

TEST_F(ComboBoxTest, WithTheFocusTheChoiceIsWhiteOnBlue) {
    // Pending painting has to be done before a pixel is read, here and again after the focus
    // moves.
    UpdateWindow(combo_);
    RECT r;
    GetWindowRect(combo_, &r);
    EXPECT_EQ(RGB(0, 0, 128), platform::ScreenPixel(r.left + 4, r.top + 4));
    SetFocus(parent_);
    UpdateWindow(combo_);
    EXPECT_EQ(RGB(255, 255, 255), platform::ScreenPixel(r.left + 4, r.top + 4));
}

}  // namespace
