// Input routing: keys to the focus window or as system keys to the active
// one, the default system commands of key combinations, characters, the
// mouse in client coordinates, clicks and the cursor.
#include "window_fixture.h"

namespace window_tests {
namespace {

// Without a border the client area starts at the window's corner, so for a window at 0,0 client
// and screen coordinates are equal.
constexpr DWORD kShown = WS_POPUP | WS_VISIBLE;

class InputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Create("a", kShown, {0, 0, 200, 200});
        // Takes out what creating the window put in the queue, so that TakeAll returns just what
        // the test causes.
        DrainQueue();
    }
    // What each taken message was, with its wParam: "tag:WM_NAME(wParam)".
    std::string TakeAll() {
        std::string out;
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (!out.empty()) out += ' ';
            out += TagOf(msg.hwnd) + ":" + MessageName(msg.message) + "(" + std::to_string(msg.wParam) + ")";
            // Kept so that a test can look at the coordinates of the last message taken.
            last = msg;
            // This posts the character message, which the next PeekMessage finds. That is why
            // WM_CHAR stands before the key up in the expected texts, although the key up was
            // injected earlier.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return out;
    }
    void Press(WORD vk, BYTE character = 0) {
        platform::InjectKey(vk, true, character);
        platform::InjectKey(vk, false, character);
    }
    HWND a;
    MSG last;
};

TEST_F(InputTest, KeysGoToTheFocusWindow) {
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, a);
    DrainQueue();
    SetFocus(child);
    Press('A', 'a');
    EXPECT_EQ("child:WM_KEYDOWN(65) child:WM_CHAR(97) child:WM_KEYUP(65)", TakeAll());
}

TEST_F(InputTest, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys) {
    SetFocus(HWND());
    Press('A', 'a');
    EXPECT_EQ("a:WM_SYSKEYDOWN(65) a:WM_SYSCHAR(97) a:WM_SYSKEYUP(65)", TakeAll());
}

TEST_F(InputTest, AltKeysAreSystemKeysWithTheContextBit) {
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey('X', true, 'x');
    platform::InjectKey('X', false, 'x');
    platform::InjectKey(VK_MENU, false);
    // 18 is VK_MENU, 88 the key 'X' and 120 the character 'x'.
    EXPECT_EQ("a:WM_SYSKEYDOWN(18) a:WM_SYSKEYDOWN(88) a:WM_SYSCHAR(120) a:WM_SYSKEYUP(88) a:WM_SYSKEYUP(18)",
              TakeAll());
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey('X', true, 'x');
    MSG msg;
    // The first message taken is Alt going down; the second is the X whose context bit is checked.
    PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
    PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
    EXPECT_TRUE(msg.lParam & KF_ALTDOWN_LPARAM);
    platform::InjectKey('X', false);
    platform::InjectKey(VK_MENU, false);
    // Empties the queue, so that the next message taken belongs to the X pressed without Alt.
    TakeAll();
    Press('X', 'x');
    PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
    EXPECT_FALSE(msg.lParam & KF_ALTDOWN_LPARAM);
}

TEST_F(InputTest, TypedTextBecomesWindows1252Characters) {
    platform::InjectText("\xE9z");  // é in Windows-1252
    // The character 0xE9 is 233 and comes with key code 231, while z comes with the code of its
    // letter key, 90.
    EXPECT_EQ("a:WM_KEYDOWN(231) a:WM_CHAR(233) a:WM_KEYUP(231) a:WM_KEYDOWN(90) a:WM_CHAR(122) a:WM_KEYUP(90)",
              TakeAll());
}

// The held keys go down in order before `key` and are released after it; `command` is the wParam
// expected in WM_SYSCOMMAND.
struct KeyCommandCase {
    std::vector<WORD> held;
    WORD key;
    WPARAM command;
};

TEST_F(InputTest, DefaultHandlingTurnsKeyCombinationsIntoSystemCommands) {
    const KeyCommandCase cases[] = {
        {{VK_MENU}, VK_F4, SC_CLOSE},
        {{VK_MENU}, VK_ESCAPE, SC_NEXTWINDOW},
        {{VK_MENU, VK_SHIFT}, VK_ESCAPE, SC_PREVWINDOW},
        {{VK_CONTROL}, VK_ESCAPE, SC_TASKLIST},
    };
    WPARAM command = 0;
    // Returning a value keeps the command from default handling; otherwise SC_CLOSE in the first
    // case would destroy the window that the later cases need.
    On(a, WM_SYSCOMMAND, [&](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        command = wParam;
        return 0;
    });
    for (const KeyCommandCase& c : cases) {
        // Without the reset, a combination that sends no command could pass on the value of the
        // case before.
        command = 0;
        for (WORD vk : c.held) platform::InjectKey(vk, true);
        Press(c.key);
        for (WORD vk : c.held) platform::InjectKey(vk, false);
        // The command comes from default handling of the key messages, so it does not arrive until
        // they are dispatched.
        TakeAll();
        EXPECT_EQ(c.command, command) << "key " << c.key;
    }
}

TEST_F(InputTest, AltF4ClosesAWindowThatLeavesItToDefaultHandling) {
    platform::InjectKey(VK_MENU, true);
    Press(VK_F4);
    platform::InjectKey(VK_MENU, false);
    TakeAll();
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(InputTest, AltEscSwitchesToTheNextWindow) {
    HWND b = Create("b", kShown, {300, 0, 400, 100});
    HWND c = Create("c", kShown, {300, 200, 400, 300});
    EXPECT_EQ(c, GetActiveWindow());
    // From c the switches go to b, a and back to c, a full round. If the window just left stayed
    // next in line, the second switch would return to c instead of reaching a.
    for (HWND expected : {b, a, c}) {
        platform::InjectKey(VK_MENU, true);
        Press(VK_ESCAPE);
        platform::InjectKey(VK_MENU, false);
        TakeAll();
        // Compared by tag, so that a failure prints window names and not handles.
        EXPECT_EQ(TagOf(expected), TagOf(GetActiveWindow()));
    }
}

TEST_F(InputTest, MouseMessagesUseClientCoordinatesOfTheWindowUnderTheCursor) {
    HWND framed = Create("framed", WS_POPUP | WS_BORDER | WS_VISIBLE, {300, 100, 400, 200});
    DrainQueue();
    // Less the corner at 300,100 and the border, this is 10,20 in the client area; pt keeps the
    // screen position.
    platform::InjectMouseMove(311, 121);
    TakeAll();
    EXPECT_EQ(framed, last.hwnd);
    EXPECT_EQ(10, LOWORD(DWORD(last.lParam))) << "one pixel of border";
    EXPECT_EQ(20, HIWORD(DWORD(last.lParam)));
    EXPECT_EQ(311, last.pt.x);
}

TEST_F(InputTest, CaptureTakesTheMouseAnywhere) {
    Create("b", kShown, {300, 0, 400, 100});
    DrainQueue();
    SetCapture(a);
    platform::InjectMouseMove(350, 50);
    EXPECT_EQ("a:WM_MOUSEMOVE(0)", TakeAll());
    // Far outside the window's width of 200: captured positions are not clamped to the client
    // area.
    EXPECT_EQ(350, LOWORD(DWORD(last.lParam)));
    ReleaseCapture();
    platform::InjectMouseMove(351, 50);
    EXPECT_EQ("b:WM_MOUSEMOVE(0)", TakeAll());
}

TEST_F(InputTest, ClickOnAnInactiveWindowActivatesItFirst) {
    HWND b = Create("b", kShown, {300, 0, 400, 100});
    SetActiveWindow(a);
    DrainQueue();
    Watch({WM_MOUSEACTIVATE, WM_SETCURSOR, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    platform::InjectMouseMove(350, 50);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    DrainQueue();
    // The move brings just WM_SETCURSOR. The button down first asks b through WM_MOUSEACTIVATE,
    // then a loses and b gains activation, and only then come the cursor and the button message.
    // The button up has its own WM_SETCURSOR.
    EXPECT_EQ(
        "b:WM_SETCURSOR b:WM_MOUSEACTIVATE a:WM_ACTIVATE b:WM_ACTIVATE b:WM_SETCURSOR b:WM_LBUTTONDOWN "
        "b:WM_SETCURSOR b:WM_LBUTTONUP",
        Log());
    EXPECT_EQ(b, GetActiveWindow());
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    static const char* kClass = "DoubleClicks";
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = DefWindowProc;
    RegisterClass(&wc);
    HWND d = CreateWindowEx(0, kClass, "", kShown, 300, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    // x = 50 lies over a and x = 350 over d, the window whose class has CS_DBLCLKS.
    for (int x : {50, 350}) {
        platform::InjectMouseMove(x, 50);
        for (int click = 0; click < 2; ++click) {
            platform::InjectMouseButton(platform::MouseButton::Left, true);
            platform::InjectMouseButton(platform::MouseButton::Left, false);
        }
    }
    std::string taken = TakeAll();
    EXPECT_NE(std::string::npos, taken.find("a:WM_LBUTTONDOWN(1) a:WM_LBUTTONUP(0) a:WM_LBUTTONDOWN(1)")) << taken;
    // This window was not made through the fixture's Create, so it shows as "?". The wParam is 1
    // while the left button is down and 0 on its release.
    EXPECT_NE(std::string::npos, taken.find("?:WM_LBUTTONDOWN(1) ?:WM_LBUTTONUP(0) ?:WM_LBUTTONDBLCLK(1)")) << taken;
    (void)d;
}

TEST_F(InputTest, SetCursorPosClampsAndMovesLikeTheMouse) {
    struct Case {
        INT16 x, y;
        INT16 expectX, expectY;
    };
    // The screen is 640 by 480 here, so 700,500 becomes 639,479 and negative values become 0.
    const Case cases[] = {{10, 20, 10, 20}, {-5, 30, 0, 30}, {700, 500, 639, 479}, {639, -1, 639, 0}};
    for (const Case& c : cases) {
        SetCursorPos(c.x, c.y);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(c.expectX, p.x);
        EXPECT_EQ(c.expectY, p.y);
        std::string taken = TakeAll();
        // The other positions lie outside a, the one window of this test, so their messages are
        // left open.
        if (c.expectX < 200 && c.expectY < 200) {
            EXPECT_EQ("a:WM_MOUSEMOVE(0)", taken);
        }
    }
    SetCursorPos(10, 20);
    SetCursorPos(10, 20);
    TakeAll();
    // The cursor is already here and the earlier messages are gone, so any message would come from
    // this call.
    SetCursorPos(10, 20);
    EXPECT_EQ("", TakeAll()) << "no movement, no message";
}

TEST_F(InputTest, AWindowAppearingUnderAStillCursorSetsItsCursorShape) {
    // Outside a, but inside the area where b will appear.
    platform::InjectMouseMove(300, 50);
    TakeAll();
    Watch({WM_SETCURSOR, WM_MOUSEMOVE});
    HWND b = Create("b", kShown, {250, 0, 350, 100});
    EXPECT_EQ("", Log()) << "in turn with the input, not at once";
    EXPECT_EQ("b:WM_PAINT", DrainQueue()) << "no mouse move comes of it";
    EXPECT_EQ("b:WM_SETCURSOR", Log());
    // This window comes and goes at the lower left, away from the cursor.
    DestroyWindow(Create("c", kShown, {0, 300, 10, 310}));
    DrainQueue();
    EXPECT_EQ("", Log()) << "nothing changed under the cursor";
    On(b, WM_SETCURSOR, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        SetCursor(HCURSOR());
        return TRUE;
    });
    // b leaves the cursor and returns before the queue is drained, which must give one
    // WM_SETCURSOR and not two.
    ShowWindow(b, SW_HIDE);
    ShowWindow(b, SW_SHOW);
    DrainQueue();
    EXPECT_EQ("b:WM_SETCURSOR", Log());
    EXPECT_TRUE(platform::CursorHidden());
}

TEST_F(InputTest, SetCursorWithNoCursorHidesIt) {
    EXPECT_FALSE(platform::CursorHidden());
    // Returning a value keeps default handling from setting another shape after this.
    On(a, WM_SETCURSOR, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        SetCursor(HCURSOR());
        return TRUE;
    });
    platform::InjectMouseMove(50, 50);
    TakeAll();
    EXPECT_TRUE(platform::CursorHidden());
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    EXPECT_FALSE(platform::CursorHidden());
    // Hiding has two separate causes: no cursor shape, or a show count below zero. The arrow is
    // still set here, but the count goes from 0 to -1; ShowCursor(TRUE) brings it back to 0.
    ShowCursor(FALSE);
    EXPECT_TRUE(platform::CursorHidden());
    ShowCursor(TRUE);
    EXPECT_FALSE(platform::CursorHidden());
}

}  // namespace
}  // namespace window_tests
