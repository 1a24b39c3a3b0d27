// The list box: its messages, the keyboard and the mouse as tables, the
// scroll bar of a long list, items drawn by the parent, and how a selected
// item looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_platform.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "temp_dir.h"

namespace {

// List boxes are made as children of a logging parent, filled through messages, and driven by
// injected input or direct messages. The parent's window procedure records notifications, the
// height proposed for owner-drawn items and the items it is asked to draw; these globals outlive a
// test, so the fixture clears the two logs before each one. Make builds a box whose height is a
// whole number of rows, which is what lets the tests predict page steps and top indices. The
// parent lies at the screen's origin and the box at (10, 10), hence the 10 added to item
// rectangles to get screen points.
std::string g_log;          // the parent's notifications, "SELCHANGE DBLCLK ..."
std::vector<UINT> g_drawn;  // item ids the parent was asked to draw, with ODS_SELECTED as 1000 +
// The height the list box proposed in WM_MEASUREITEM, saved before the parent answers with its
// own.
UINT g_measured = 0;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        WORD code = HIWORD(DWORD(lParam));
        // An unexpected code is logged as "?" rather than ignored, so it makes a comparison fail.
        const char* name = code == LBN_SELCHANGE   ? "SELCHANGE"
                           : code == LBN_DBLCLK    ? "DBLCLK"
                           : code == LBN_SETFOCUS  ? "SETFOCUS"
                           : code == LBN_KILLFOCUS ? "KILLFOCUS"
                                                   : "?";
        g_log += std::string(g_log.empty() ? "" : " ") + name;
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The field carries the proposal in and the answer out, so it must be read before it is
        // overwritten.
        g_measured = measure->itemHeight;
        measure->itemHeight = 20;
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        g_drawn.push_back(draw->itemID + ((draw->itemState & ODS_SELECTED) ? 1000 : 0));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartHeadlessPlatform(windowsDir_.path());
        g_log.clear();
        g_drawn.clear();
        WNDCLASS wc;
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "ListParent";
        ASSERT_TRUE(RegisterClass(&wc));
        parent_ = CreateWindow("ListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, HWND(), HMENU(), HINSTANCE(),
                               nullptr);
        font_ = CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    }
    void TearDown() override {
        // The windows go before the font, because list boxes were given that font by Make.
        platform::ResetWindowManager();
        DeleteObject(font_);
    }

    // A list box at (10, 10) of the screen, `rows` items high, with `items`.
    HWND Make(DWORD style, int rows, const std::vector<std::string>& items) {
        HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 10, parent_, HMENU(7),
                                 HINSTANCE(), nullptr);
        EXPECT_TRUE(list);
        // The row height depends on the font, so the font is set first, the height read next, and
        // the box then resized from its provisional 10 pixels to exactly `rows` rows.
        SendMessage(list, WM_SETFONT, WPARAM(font_.value), 0);
        int height = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        MoveWindow(list, 10, 10, 150, INT16(rows * height), TRUE);
        for (const std::string& item : items) SendMessage(list, LB_ADDSTRING, 0, LPARAM(item.c_str()));
        Pump();
        // Whatever the setup caused is forgotten, so a test sees just its own notifications.
        g_log.clear();
        return list;
    }
    static std::vector<std::string> Numbered(int count) {
        std::vector<std::string> items;
        // Adding 1000 and cutting the first digit pads to three digits: 7 becomes "1007" and then
        // "007". Labels would repeat from the thousandth item on.
        for (int i = 0; i < count; ++i) items.push_back("Item " + std::to_string(1000 + i).substr(1));
        return items;
    }

    void Pump() { testing_support::DispatchWaiting(); }
    void Key(WORD vk, BYTE character = 0) {
        platform::InjectKey(vk, true, character);
        platform::InjectKey(vk, false, character);
        Pump();
    }
    // The item must be scrolled into view, or the computed point falls outside the box.
    void Click(HWND list, int index) {
        RECT r;
        SendMessage(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        ClickAt(10 + r.left + 5, 10 + r.top + 2);
    }
    // The simulated clock is not moved, so two calls in a row at one place count as a double
    // click.
    void ClickAt(int x, int y) {
        platform::InjectMouseMove(x, y);
        platform::InjectMouseButton(platform::MouseButton::Left, true);
        platform::InjectMouseButton(platform::MouseButton::Left, false);
        Pump();
    }
    std::string TakeLog() {
        std::string log = g_log;
        g_log.clear();
        return log;
    }
    static int Selection(HWND list) { return int(SendMessage(list, LB_GETCURSEL, 0, 0)); }
    static std::string Text(HWND list, int index) {
        // LB_GETTEXT is given no buffer size, so test strings must stay under 64 characters with
        // their terminator.
        char buffer[64] = {};
        SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(buffer));
        return buffer;
    }

    testing_support::TempDir windowsDir_;
    HWND parent_;
    HFONT font_;
};

TEST_F(ListBoxTest, AddingFindingSelectingAndReading) {
    // Sorting ignores case, and equal strings keep the order in which they were added: "Apple"
    // before "apple".
    HWND sorted = Make(LBS_SORT, 5, {"pear", "Apple", "banana", "apple"});
    EXPECT_EQ("Apple apple banana pear",
              Text(sorted, 0) + " " + Text(sorted, 1) + " " + Text(sorted, 2) + " " + Text(sorted, 3));
    // The new string lands at index 3, behind "banana" at 2.
    EXPECT_EQ(2, SendMessage(sorted, LB_ADDSTRING, 0, LPARAM("Banana")) - 1);  // after the equal "banana"
    HWND plain = Make(0, 5, {"pear", "Apple", "banana"});
    EXPECT_EQ("Apple", Text(plain, 1));
    EXPECT_EQ(0, SendMessage(plain, LB_INSERTSTRING, 0, LPARAM("fig")));
    EXPECT_EQ(LB_ERR, SendMessage(plain, LB_INSERTSTRING, 9, LPARAM("x")));
    // An index of -1 appends, even in a box that is not sorted; the four strings before it make
    // the new index 4.
    EXPECT_EQ(4, SendMessage(plain, LB_INSERTSTRING, WPARAM(-1), LPARAM("kiwi")));

    // The search begins after `start` and wraps round, with -1 meaning from the top. From 3, "f"
    // is tried on kiwi at 4 and then found at 0; from 1, "P" goes all the way round to pear
    // itself.
    struct Find {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    };
    // fig pear Apple banana kiwi
    const Find finds[] = {
        {LB_FINDSTRING, -1, "p", 1},
        {LB_FINDSTRING, 1, "P", 1},  // round to itself
        {LB_FINDSTRING, -1, "AP", 2},
        {LB_FINDSTRING, 3, "f", 0},  // on from the first
        {LB_FINDSTRING, -1, "", 0},
        {LB_FINDSTRING, -1, "x", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "BANANA", 3},
        {LB_FINDSTRINGEXACT, -1, "ban", LB_ERR},
    };
    for (const Find& f : finds) {
        EXPECT_EQ(f.found, SendMessage(plain, f.message, WPARAM(f.start), LPARAM(f.text))) << f.text << " " << f.start;
    }
    EXPECT_EQ(3, SendMessage(plain, LB_SELECTSTRING, WPARAM(-1), LPARAM("b")));
    EXPECT_EQ(3, Selection(plain));
    EXPECT_EQ(6, SendMessage(plain, LB_GETTEXTLEN, 3, 0));
    EXPECT_EQ(LB_ERR, SendMessage(plain, LB_GETTEXTLEN, 5, 0));
    // The value belongs to the item, not the index: after "fig" is deleted above it, it is read
    // back from index 2.
    EXPECT_EQ(LB_OKAY, SendMessage(plain, LB_SETITEMDATA, 3, 0x12345678));
    EXPECT_EQ(0x12345678, SendMessage(plain, LB_GETITEMDATA, 3, 0));
    // Deleting above the selection moves it with its item; deleting it clears it.
    EXPECT_EQ(4, SendMessage(plain, LB_DELETESTRING, 0, 0));
    EXPECT_EQ(2, Selection(plain));
    EXPECT_EQ(0x12345678, SendMessage(plain, LB_GETITEMDATA, 2, 0));
    SendMessage(plain, LB_DELETESTRING, 2, 0);
    EXPECT_EQ(LB_ERR, Selection(plain));
    EXPECT_EQ(LB_ERR, SendMessage(plain, LB_SETCURSEL, 7, 0));
    SendMessage(plain, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(0, SendMessage(plain, LB_GETCOUNT, 0, 0));
    EXPECT_EQ("", TakeLog());  // what the program does is never notified
}

TEST_F(ListBoxTest, TheKeyboardMovesTheSelection) {
    HWND list = Make(LBS_NOTIFY | WS_VSCROLL, 10, Numbered(200));
    SetFocus(list);
    EXPECT_EQ("SETFOCUS", TakeLog());
    struct Step {
        WORD key;
        BYTE character;
        int selection;
        const char* log;
    };
    // Nothing is selected at first, so the first Down picks item 0. A page is one row less than
    // the ten shown: 0 to 9, then 9 to 18. A key that cannot move the selection sends no
    // notification, and a letter that matches no item leaves it alone.
    const Step steps[] = {
        {VK_DOWN, 0, 0, "SELCHANGE"},  {VK_DOWN, 0, 1, "SELCHANGE"},
        {VK_UP, 0, 0, "SELCHANGE"},    {VK_UP, 0, 0, ""},
        {VK_NEXT, 0, 9, "SELCHANGE"},  {VK_NEXT, 0, 18, "SELCHANGE"},
        {VK_PRIOR, 0, 9, "SELCHANGE"}, {VK_END, 0, 199, "SELCHANGE"},
        {VK_DOWN, 0, 199, ""},         {VK_HOME, 0, 0, "SELCHANGE"},
        {VK_RIGHT, 0, 1, "SELCHANGE"}, {VK_LEFT, 0, 0, "SELCHANGE"},
        {'I', 'i', 1, "SELCHANGE"},    {'X', 'x', 1, ""},
    };
    for (const Step& step : steps) {
        Key(step.key, step.character);
        EXPECT_EQ(step.selection, Selection(list)) << "key " << step.key;
        EXPECT_EQ(step.log, TakeLog()) << "key " << step.key;
    }
    Key(VK_END);
    // 200 items less the 10 rows shown gives 190.
    EXPECT_EQ(190, SendMessage(list, LB_GETTOPINDEX, 0, 0));  // the last item shows at the bottom

    HWND fruit = Make(LBS_NOTIFY, 5, {"apple", "banana", "blueberry", "cherry"});
    SetFocus(fruit);
    // Moving the focus between the two boxes was notified as well, and is discarded here.
    TakeLog();
    // A letter looks for the next match after the selection, so repeating b alternates between
    // banana at 1 and blueberry at 2.
    for (auto [character, expected] : std::vector<std::pair<char, int>>{{'b', 1}, {'B', 2}, {'b', 1}, {'c', 3}}) {
        // Clearing bit 0x20 turns 'b' (0x62) into 'B' (0x42), which is the virtual key of the
        // letter in either case.
        Key(WORD(character & ~0x20), BYTE(character));
        EXPECT_EQ(expected, Selection(fruit)) << character;
    }
}

TEST_F(ListBoxTest, TheMouseSelectsAndADoubleClickIsReported) {
    HWND list = Make(LBS_NOTIFY, 5, {"one", "two", "three", "four"});
    struct Step {
        const char* name;
        int item;  // -1: below the last item
        int selection;
        const char* log;
    };
    // The rows build on each other. Focus is reported before the selection on the first click, and
    // clicking the item already selected reports nothing.
    const Step steps[] = {
        {"first click", 2, 2, "SETFOCUS SELCHANGE"},
        {"the same again, later", 2, 2, ""},
        {"another", 0, 0, "SELCHANGE"},
        {"below the items", -1, 3, "SELCHANGE"},
    };
    for (const Step& step : steps) {
        if (step.item < 0) {
            // Four items in a box of five rows leave the last row empty; three pixels into it, the
            // click selects the last item.
            ClickAt(20, 10 + 4 * int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)) + 3);
        } else {
            Click(list, step.item);
        }
        platform::AdvanceSimulatedClock(platform::ClockMs() + 1000);  // no double-click
        EXPECT_EQ(step.selection, Selection(list)) << step.name;
        EXPECT_EQ(step.log, TakeLog()) << step.name;
    }
    Click(list, 1);
    Click(list, 1);
    // The first click moves the selection from 3 to 1; the second changes nothing and is reported
    // as a double click alone.
    EXPECT_EQ("SELCHANGE DBLCLK", TakeLog());

    // A drag selects what is under the cursor until the button goes up.
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&r));
    // Without this the press could pair with the clicks just made.
    platform::AdvanceSimulatedClock(platform::ClockMs() + 1000);
    platform::InjectMouseMove(20, 10 + r.top + 2);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    Pump();
    // Each move is dispatched before the next, so the selection passes through every item: one
    // change for the press on item 0 and three for the moves.
    for (int item : {1, 2, 3}) {
        platform::InjectMouseMove(20, 10 + item * (r.bottom - r.top) + 2);
        Pump();
    }
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(3, Selection(list));
    EXPECT_EQ("SELCHANGE SELCHANGE SELCHANGE SELCHANGE", TakeLog());
}

TEST_F(ListBoxTest, ALongListHasAScrollBarThatMovesItsView) {
    HWND list = Make(LBS_NOTIFY | WS_VSCROLL, 10, Numbered(200));
    // The scroll bar is a child window of the list box, so it is queried with SB_CTL.
    HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(IsWindowVisible(bar));
    INT16 minimum, maximum;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(0, minimum);
    // The range is that of the top index, which ends at 200 - 10.
    EXPECT_EQ(190, maximum);
    RECT r;
    GetWindowRect(bar, &r);
    int x = (r.left + r.right) / 2;
    ClickAt(x, r.bottom - 3);  // the arrow at the bottom
    EXPECT_EQ(1, SendMessage(list, LB_GETTOPINDEX, 0, 0));
    ClickAt(x, r.bottom - 20);  // the trough below the thumb
    // A click in the trough moves by nine rows, from 1 to 10, keeping one row of the old view.
    EXPECT_EQ(10, SendMessage(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_EQ(10, GetScrollPos(bar, SB_CTL));
    platform::InjectMouseMove(x, r.top + 25);  // the thumb, dragged to the bottom
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    // The rectangle's bottom is already outside the bar, so the drag must go on beyond its edge.
    platform::InjectMouseMove(x, r.bottom);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(190, SendMessage(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_EQ(LB_ERR, Selection(list));  // scrolling selects nothing
    EXPECT_EQ("", TakeLog());
    // Item 5 lies above the view that starts at 190, so the list scrolls just far enough to make
    // it the top row.
    SendMessage(list, LB_SETCURSEL, 5, 0);  // a selection is brought into view
    EXPECT_EQ(5, SendMessage(list, LB_GETTOPINDEX, 0, 0));

    // Ten items fill ten rows exactly: the bar exists but is hidden until the eleventh item
    // arrives.
    HWND shortList = Make(WS_VSCROLL, 10, Numbered(10));
    EXPECT_FALSE(IsWindowVisible(GetWindow(shortList, GW_CHILD)));
    SendMessage(shortList, LB_ADDSTRING, 0, LPARAM("one more"));
    EXPECT_TRUE(IsWindowVisible(GetWindow(shortList, GW_CHILD)));
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreMeasuredOnceAndDrawnByTheParent) {
    // LBS_HASSTRINGS makes the box keep the text although the parent draws it, so LB_GETTEXT still
    // works below.
    HWND list = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 3, {"a", "b", "c", "d"});
    EXPECT_GT(g_measured, 0u);
    EXPECT_EQ(20, SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // Make has already painted the box once; those drawings are dropped to leave the repaint after
    // the selection.
    g_drawn.clear();
    SendMessage(list, LB_SETCURSEL, 1, 0);
    UpdateWindow(list);
    // Item 3 is below the three visible rows and is not drawn; the selected item 1 appears as
    // 1001.
    EXPECT_EQ((std::vector<UINT>{0, 1001, 2}), g_drawn);
    EXPECT_EQ("b", Text(list, 1));
}

TEST_F(ListBoxTest, TheSelectedItemIsWhiteOnBlue) {
    HWND list = Make(0, 4, {"one", "two"});
    SendMessage(list, LB_SETCURSEL, 1, 0);
    UpdateWindow(list);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 1, LPARAM(&r));
    // A point near the right edge is clear of the short text, so it shows the background, and that
    // the highlight spans the whole row.
    EXPECT_EQ(RGB(0, 0, 128), platform::ScreenPixel(10 + r.right - 2, 10 + r.top + 1));
    SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&r));
    EXPECT_EQ(RGB(255, 255, 255), platform::ScreenPixel(10 + r.right - 2, 10 + r.top + 1));
}

}  // namespace
