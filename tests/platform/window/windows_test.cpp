// Windows: creation and destruction, z-order, update regions, painting,
// activation and focus.
#include "platform/host_screen.h"
#include "window/window_internal.h"
#include "window_fixture.h"

namespace window_tests {
namespace {

constexpr DWORD kShown = WS_POPUP | WS_VISIBLE;

// Lists the top-level windows from the top of the stack down, as tags.
std::string ZOrder() {
    std::string out;
    for (HWND hwnd : platform::wm::TopLevelWindows()) {
        if (!out.empty()) out += ' ';
        out += WindowTest::TagOf(hwnd);
    }
    return out;
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The final FALSE asks for the rectangle without erasing, so looking at the update region sends no
// WM_ERASEBKGND that would disturb the log.
std::string UpdateRectOf(HWND hwnd) {
    RECT r;
    return GetUpdateRect(hwnd, &r, FALSE) ? Describe(r) : "none";
}

// The region's pieces do not overlap, so their sum is the area covered.
std::string AreaOf(const std::vector<RECT>& region) {
    long area = 0;
    for (const RECT& r : region) area += long(r.right - r.left) * (r.bottom - r.top);
    return std::to_string(area);
}

using WindowsTest = WindowTest;

TEST_F(WindowsTest, CreateSendsCreateWithItsParameters) {
    int marker = 0;
    CREATESTRUCT seen;
    WNDCLASS wc;
    // A lambda used as a window procedure cannot capture, so it reaches the local through this
    // static pointer.
    static CREATESTRUCT* captured = nullptr;
    captured = &seen;
    wc.lpszClassName = "CreateProbe";
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Copied while the message is being handled, because the structure lParam points to need
        // not outlive it.
        if (msg == WM_CREATE) *captured = *reinterpret_cast<CREATESTRUCT*>(lParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    };
    ASSERT_NE(0, RegisterClass(&wc));
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "createprobe", "title", WS_POPUP, 10, 20, 30, 40, HWND(), HMENU(),
                               HINSTANCE(), &marker);
    ASSERT_TRUE(hwnd) << "class names are found in any letter case";
    EXPECT_EQ(&marker, seen.lpCreateParams);
    EXPECT_EQ(10, seen.x);
    EXPECT_EQ(20, seen.y);
    EXPECT_EQ(30, seen.cx);
    EXPECT_EQ(40, seen.cy);
    EXPECT_EQ(WS_EX_TOPMOST, seen.dwExStyle);
    EXPECT_STREQ("title", seen.lpszName);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowsTest, CreateFailsWhenCreateSaysSo) {
    HWND made;
    // Registered for hwnd 0 since WM_CREATE arrives before Create has a handle to return. The
    // answer -1 makes the creation fail, and the stack must be empty afterwards.
    On(HWND(), WM_CREATE, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> { return -1; });
    made = Create("x", kShown);
    EXPECT_FALSE(made);
    EXPECT_EQ("", ZOrder());
    EXPECT_FALSE(CreateWindowEx(0, "NoSuchClass", "", kShown, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
    EXPECT_FALSE(Create("orphan", WS_CHILD | WS_VISIBLE)) << "a child needs a parent";
}

// D, made last, goes on top of C and A but stays under the topmost B. Activating A lifts it over D
// and takes C, which it owns, along just above it. E then enters directly below B, so activating
// it changes nothing.
TEST_F(WindowsTest, TopmostAndOwnedWindowsStackAboveTheRest) {
    HWND a = Create("A", kShown);
    Create("B", kShown, {0, 0, 100, 100}, HWND(), WS_EX_TOPMOST);
    Create("C", kShown, {0, 0, 100, 100}, a);
    Create("D", kShown);
    EXPECT_EQ("B D C A", ZOrder());
    SetActiveWindow(a);
    EXPECT_EQ("B C A D", ZOrder()) << "the owned window comes up with its owner";
    HWND e = Create("E", kShown);
    EXPECT_EQ("B E C A D", ZOrder()) << "a new window stays below the topmost ones";
    SetActiveWindow(e);
    EXPECT_EQ("B E C A D", ZOrder());
}

// The prompt is created without WS_EX_TOPMOST and takes that rank from its owner. The later window
// would otherwise have been placed above both.
TEST_F(WindowsTest, OwnedWindowOfATopmostWindowIsTopmostToo) {
    HWND saver = Create("saver", kShown, {0, 0, 640, 480}, HWND(), WS_EX_TOPMOST);
    Create("prompt", kShown, {100, 100, 300, 200}, saver);
    Create("other", kShown);
    EXPECT_EQ("prompt saver other", ZOrder());
}

TEST_F(WindowsTest, VisibleRegionLeavesOutWindowsAboveAndClipsToParent) {
    HWND a = Create("a", kShown, {0, 0, 200, 200});
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, {150, 150, 300, 300}, a);
    Create("b", kShown, {0, 0, 100, 100});
    EXPECT_EQ(AreaOf({{0, 0, 200, 200}}), std::to_string(200 * 200));
    // Window b hides 100 by 100 of a, which leaves 30000 of its 40000 pixels.
    EXPECT_EQ(std::to_string(200 * 200 - 100 * 100), AreaOf(platform::wm::VisibleRegion(a, true)));
    // The child starts at (150,150) and the parent ends at 200, so 50 by 50 of it can show. Window
    // b does not reach that corner.
    EXPECT_EQ(std::to_string(50 * 50), AreaOf(platform::wm::VisibleRegion(child, true)));
    POINT origin = platform::wm::ClientOrigin(child);
    EXPECT_EQ(150, origin.x);
    EXPECT_EQ(150, origin.y);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ("0", AreaOf(platform::wm::VisibleRegion(child, true))) << "a hidden parent hides its children";
}

TEST_F(WindowsTest, CaptionAndFrameMakeANonClientArea) {
    HWND dialog = Create("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {10, 10, 210, 110}, HWND(), WS_EX_DLGMODALFRAME);
    RECT client;
    GetClientRect(dialog, &client);
    POINT origin = platform::wm::ClientOrigin(dialog);
    // The frame takes 4 pixels at the left, right and bottom, and frame and caption together take
    // 23 at the top: 200 - 8 = 192 and 100 - 27 = 73. The client origin is accordingly (10 + 4, 10
    // + 23).
    EXPECT_EQ("0,0,192,73", Describe(client));
    EXPECT_EQ(14, origin.x);
    EXPECT_EQ(33, origin.y);
}

TEST_F(WindowsTest, UncoveredWindowsAreErasedAtOnceAndGetUpdateRegions) {
    for (bool destroy : {false, true}) {
        HWND a = Create("a", kShown, {0, 0, 200, 200});
        HWND b = Create("b", kShown, {50, 50, 150, 150});
        // Both windows get their first paint here, so the update region found later comes from
        // uncovering a.
        DrainQueue();
        EXPECT_EQ("none", UpdateRectOf(a));
        Watch({WM_PAINT, WM_ERASEBKGND});
        if (destroy) {
            DestroyWindow(b);
        } else {
            ShowWindow(b, SW_HIDE);
        }
        // What comes back into view has its background drawn at once, and
        // its paint follows.
        EXPECT_EQ("a:WM_ERASEBKGND", Log()) << (destroy ? "destroyed" : "hidden");
        // The rectangle is in client coordinates; a has no frame and sits at the screen origin, so
        // the numbers are those of b's place on the screen.
        EXPECT_EQ("50,50,150,150", UpdateRectOf(a)) << (destroy ? "destroyed" : "hidden");
        DrainQueue();
        EXPECT_EQ("a:WM_PAINT", Log());
        Watch({});
        DestroyWindow(a);
        // In the first round b was only hidden and still exists, and it has to go before the
        // second round makes its own pair.
        if (!destroy) DestroyWindow(b);
    }
}

TEST_F(WindowsTest, ShowingAWindowGivesItAnUpdateRegion) {
    HWND a = Create("a", WS_POPUP, {0, 0, 200, 100});
    EXPECT_EQ("", DrainQueue()) << "a hidden window paints nothing";
    // Invalidating a hidden window leaves no update region; showing it then marks the whole client
    // area.
    InvalidateRect(a, nullptr, TRUE);
    EXPECT_EQ("none", UpdateRectOf(a));
    ShowWindow(a, SW_SHOWNA);
    EXPECT_EQ("0,0,200,100", UpdateRectOf(a));
}

// A request to erase is remembered until the next BeginPaint: TRUE followed by FALSE still erases.
// BeginPaint empties the update region, so the cases do not affect one another.
TEST_F(WindowsTest, BeginPaintErasesOnlyWhenAsked) {
    HWND a = Create("a", kShown, {0, 0, 200, 200});
    DrainQueue();
    Watch({WM_ERASEBKGND});
    struct Case {
        std::vector<BOOL> invalidations;
        const char* log;
    };
    const Case cases[] = {
        {{FALSE}, ""},
        {{TRUE}, "a:WM_ERASEBKGND"},
        {{FALSE, TRUE}, "a:WM_ERASEBKGND"},
        {{TRUE, FALSE}, "a:WM_ERASEBKGND"},
    };
    for (const Case& c : cases) {
        RECT r{10, 10, 20, 20};
        for (BOOL erase : c.invalidations) InvalidateRect(a, &r, erase);
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(a, &ps);
        EXPECT_TRUE(hdc);
        EXPECT_EQ("10,10,20,20", Describe(ps.rcPaint));
        EndPaint(a, &ps);
        EXPECT_EQ(c.log, Log());
        EXPECT_EQ("none", UpdateRectOf(a)) << "BeginPaint validates";
    }
}

// The first BeginPaint sends the erase, whose handler clears the update region and asks again
// without erasing. That new request must survive the BeginPaint in progress and gives the second
// WM_PAINT. The second BeginPaint sends no erase, so the chain ends after two paints.
TEST_F(WindowsTest, EraseHandlerMayAskForAnotherPaint) {
    HWND a = Create("a", kShown, {0, 0, 100, 100});
    DrainQueue();
    On(a, WM_ERASEBKGND, [](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        ValidateRect(hwnd, nullptr);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    });
    int paints = 0;
    On(a, WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        ++paints;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    });
    InvalidateRect(a, nullptr, TRUE);
    EXPECT_EQ("a:WM_PAINT a:WM_PAINT", DrainQueue());
    EXPECT_EQ(2, paints);
}

TEST_F(WindowsTest, ShowingAWindowDrawsItsFrameAndBackgroundBeforeAnyPaint) {
    Watch({WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
    HWND framed = Create("framed", WS_POPUP | WS_CAPTION, {0, 0, 200, 100});
    Create("child", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, framed);
    // The child has WS_VISIBLE and gets its WM_SHOWWINDOW, but it cannot appear before its parent
    // does.
    EXPECT_EQ("child:WM_SHOWWINDOW", Log()) << "nothing is drawn while the parent is hidden";
    ShowWindow(framed, SW_SHOW);
    EXPECT_EQ(
        "framed:WM_SHOWWINDOW framed:WM_ACTIVATE framed:WM_SETFOCUS framed:WM_NCPAINT framed:WM_ERASEBKGND "
        "child:WM_NCPAINT child:WM_ERASEBKGND",
        Log())
        << "after activation, parents first, before ShowWindow returns";
    EXPECT_EQ("framed:WM_PAINT child:WM_PAINT", DrainQueue()) << "the update regions stay for WM_PAINT";
    EXPECT_EQ("framed:WM_PAINT child:WM_PAINT", Log()) << "BeginPaint erases nothing more";
    ShowWindow(framed, SW_SHOW);
    EXPECT_EQ("", Log()) << "a window already shown is not drawn again";
}

// The saver's first erase runs a whole load with its own message loop, then
// asks for a paint without erase.
TEST_F(WindowsTest, AnEraseWhileShowingMayPumpMessagesAndAskForAPaintWithoutErase) {
    // Set for hwnd 0 because the erase comes during CreateWindowEx, before the test has the
    // handle.
    On(HWND(), WM_ERASEBKGND, [](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The loop ends because the nested WM_PAINT validates the window; while an update region
        // remained, the queue would keep offering another paint.
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        ValidateRect(hwnd, nullptr);
        // This leaves the one paint that the drain below finds after Create has returned.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    });
    On(HWND(), WM_PAINT, [](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        ValidateRect(hwnd, nullptr);
        EndPaint(hwnd, &ps);
        return 0;
    });
    Watch({WM_ERASEBKGND, WM_PAINT});
    Create("a", kShown, {0, 0, 100, 100});
    EXPECT_EQ("a:WM_ERASEBKGND a:WM_PAINT", Log()) << "the nested paint does not erase again";
    EXPECT_EQ("a:WM_PAINT", DrainQueue());
    EXPECT_EQ("a:WM_PAINT", Log());
}

// The handler never calls BeginPaint, so the drain can end only if ValidateRect alone removes the
// update region.
TEST_F(WindowsTest, ValidatingWithoutBeginPaintEndsThePainting) {
    HWND framed = Create("framed", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 100});
    DrainQueue();
    On(framed, WM_PAINT, [](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        ValidateRect(hwnd, nullptr);
        return 0;
    });
    // The place and size stay the same; the call serves to have the window painted again.
    MoveWindow(framed, 0, 0, 200, 100, TRUE);
    // Watch also clears the log, so messages sent by MoveWindow itself are left out.
    Watch({WM_NCPAINT, WM_PAINT, WM_ERASEBKGND});
    EXPECT_EQ("framed:WM_PAINT", DrainQueue());
    // WM_NCPAINT is sent and not queued, so it appears in the log but not in what DrainQueue
    // returns.
    EXPECT_EQ("framed:WM_NCPAINT framed:WM_PAINT", Log()) << "the frame is painted on the way to WM_PAINT";
}

TEST_F(WindowsTest, DisabledWindowsGetNoMouseInput) {
    HWND a = Create("a", kShown, {0, 0, 200, 200});
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, a);
    DrainQueue();
    Watch({WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // Disabling the parent silences the child too, although the child itself is still enabled: the
    // first move and the click are over the child, the second move over the parent alone.
    EnableWindow(a, FALSE);
    platform::InjectMouseMove(20, 20);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    platform::InjectMouseMove(150, 150);
    EXPECT_EQ("", DrainQueue());
    EXPECT_EQ("", Log());
    EnableWindow(a, TRUE);
    EnableWindow(child, FALSE);
    platform::InjectMouseMove(20, 21);
    platform::InjectMouseMove(150, 151);
    // Input over a disabled child is not passed on to its parent; the message here belongs to the
    // position outside the child.
    EXPECT_EQ("a:WM_MOUSEMOVE", DrainQueue()) << "only the enabled parent, outside the disabled child";
}

// WM_ACTIVATEAPP comes only with the first activation, when no window was active before. Between
// two windows of the program the old one is told first, then the new one, and the focus moves
// after both.
TEST_F(WindowsTest, ActivationMessagesComeInTheClassicOrder) {
    Watch({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    HWND a = Create("a", kShown);
    EXPECT_EQ("a:WM_ACTIVATEAPP a:WM_NCACTIVATE a:WM_ACTIVATE a:WM_SETFOCUS", Log());
    HWND b = Create("b", kShown);
    EXPECT_EQ("a:WM_NCACTIVATE a:WM_ACTIVATE b:WM_NCACTIVATE b:WM_ACTIVATE a:WM_KILLFOCUS b:WM_SETFOCUS", Log());
    EXPECT_EQ(b, GetActiveWindow());
    EXPECT_EQ(b, GetFocus());
    SetActiveWindow(a);
    EXPECT_EQ("b:WM_NCACTIVATE b:WM_ACTIVATE a:WM_NCACTIVATE a:WM_ACTIVATE b:WM_KILLFOCUS a:WM_SETFOCUS", Log());
}

TEST_F(WindowsTest, OnThePaletteScreenTheNewActiveWindowMayRealizeItsPalette) {
    for (int depth : {8, 24}) {
        platform::HostOptions options = platform::Options();
        options.screenDepth = depth;
        platform::SetOptions(options);
        // Resets the screen with the new depth in the options before a window is made on it.
        platform::ResetScreen();
        Watch({WM_ACTIVATE, WM_QUERYNEWPALETTE, WM_SETFOCUS});
        HWND a = Create("a", kShown);
        // The palette question comes before WM_ACTIVATE, and only at a depth of 8 bits.
        EXPECT_EQ(depth == 8 ? "a:WM_QUERYNEWPALETTE a:WM_ACTIVATE a:WM_SETFOCUS" : "a:WM_ACTIVATE a:WM_SETFOCUS",
                  Log())
            << depth;
        DestroyWindow(a);
    }
    platform::ResetScreen();
}

// The two directions mirror each other: WM_ACTIVATEAPP follows the window's deactivation when the
// program loses the focus and precedes its activation when the focus returns. The window that was
// active becomes active again.
TEST_F(WindowsTest, TaskFocusFromTheHostActivatesAndDeactivates) {
    HWND a = Create("a", kShown);
    DrainQueue();
    Watch({WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    platform::InjectTaskFocus(false);
    DrainQueue();
    EXPECT_EQ("a:WM_NCACTIVATE a:WM_ACTIVATE a:WM_ACTIVATEAPP a:WM_KILLFOCUS", Log());
    EXPECT_FALSE(GetActiveWindow());
    platform::InjectTaskFocus(true);
    DrainQueue();
    EXPECT_EQ("a:WM_ACTIVATEAPP a:WM_NCACTIVATE a:WM_ACTIVATE a:WM_SETFOCUS", Log());
    EXPECT_EQ(a, GetActiveWindow());
}

TEST_F(WindowsTest, WindowRefusingDeactivationStaysActive) {
    HWND a = Create("a", kShown);
    HWND b = Create("b", kShown, {200, 0, 300, 100});
    SetActiveWindow(a);
    On(a, WM_NCACTIVATE, [](HWND, WPARAM active, LPARAM) -> std::optional<LRESULT> {
        // A 0 in answer to a deactivation refuses it. Activation is left to DefWindowProc, so the
        // window can still become active.
        if (!active) return 0;
        return std::nullopt;
    });
    Watch({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP});
    EXPECT_FALSE(SetActiveWindow(b));
    // The refusal stops the change at its first message: neither window gets WM_ACTIVATE, and b is
    // never asked.
    EXPECT_EQ("a:WM_NCACTIVATE", Log());
    EXPECT_EQ(a, GetActiveWindow());
    // The point (250,50) lies inside b, which covers 200 to 300.
    platform::InjectMouseMove(250, 50);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    DrainQueue();
    EXPECT_EQ(a, GetActiveWindow()) << "a click does not activate b either";
    platform::InjectTaskFocus(false);
    DrainQueue();
    EXPECT_EQ(a, GetActiveWindow()) << "nor does the host losing focus";
    Log();
    DestroyWindow(a);
    EXPECT_EQ(b, GetActiveWindow()) << "destruction deactivates regardless";
}

// The window active just before the owned one is "other", so the result shows that the owner is
// preferred to the previously active window.
TEST_F(WindowsTest, DestroyingTheActiveWindowActivatesItsOwner) {
    HWND other = Create("other", kShown);
    HWND owner = Create("owner", kShown);
    HWND owned = Create("owned", kShown, {0, 0, 50, 50}, owner);
    SetActiveWindow(other);
    SetActiveWindow(owned);
    DestroyWindow(owned);
    EXPECT_EQ(owner, GetActiveWindow());
    EXPECT_EQ(owner, GetFocus());
    (void)other;
}

// The owned window is finished completely before its owner starts. In the family itself WM_DESTROY
// runs from the parent down and WM_NCDESTROY from the innermost child back up, so a parent
// outlives its children.
TEST_F(WindowsTest, DestroyGoesOwnedFirstThenParentThenChildren) {
    HWND parent = Create("p", kShown);
    HWND child = Create("c", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, parent);
    Create("g", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, child);
    Create("o", kShown, {0, 0, 50, 50}, parent);
    // Puts the focus inside the tree, so that the check below proves it does not stay on a
    // destroyed window.
    SetFocus(child);
    Watch({WM_DESTROY, WM_NCDESTROY});
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_EQ(
        "o:WM_DESTROY o:WM_NCDESTROY p:WM_DESTROY c:WM_DESTROY g:WM_DESTROY g:WM_NCDESTROY c:WM_NCDESTROY "
        "p:WM_NCDESTROY",
        Log());
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(GetFocus());
    EXPECT_FALSE(GetActiveWindow());
    // A second destruction fails because the handle no longer names a window.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowsTest, DefaultCloseDestroysAndWordsDescribeTheWindow) {
    HWND parent = Create("p", kShown);
    HWND child = Create("c", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, parent, 0, 42);
    EXPECT_EQ(42, GetWindowWord(child, GWW_ID));
    EXPECT_EQ(parent.value, GetWindowWord(child, GWW_HWNDPARENT));
    EXPECT_EQ(parent, GetParent(child));
    EXPECT_EQ(LONG(WS_CHILD | WS_VISIBLE), GetWindowLong(child, GWL_STYLE));
    char text[8];
    // The result is the number of characters copied, without the terminating zero.
    EXPECT_EQ(1, GetWindowText(child, text, sizeof text));
    EXPECT_STREQ("c", text);
    // No handler is set for WM_CLOSE, so the logging procedure passes it to DefWindowProc, which
    // destroys the window.
    SendMessage(parent, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(parent));
}

}  // namespace
}  // namespace window_tests
