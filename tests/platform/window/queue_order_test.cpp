// The order in which the queue hands out the kinds of messages, and
// re-entrance through message loops inside handlers.
#include "window_fixture.h"

namespace window_tests {
namespace {

constexpr DWORD kShown = WS_POPUP | WS_VISIBLE;

// The tests start from one shown window, "a", with its creation messages out of both the queue and
// the log, so what a test reads afterwards comes from its own calls.
class QueueOrderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Create("a", kShown, {0, 0, 200, 200});
        ASSERT_TRUE(a);
        DrainQueue();  // the first paint
        // Called for its side effect: reading the log empties it.
        Log();
    }
    // The clock is advanced to an absolute time, so the wait is added to the present reading.
    void ElapseMs(std::uint64_t ms) { platform::AdvanceSimulatedClock(platform::ClockMs() + ms); }
    HWND a;
};

// The kinds are made ready in roughly the reverse of the expected order: the timer is due and the
// paint pending before the mouse moves or anything is posted. The result therefore shows priority
// and not order of arrival.
TEST_F(QueueOrderTest, PostedThenInputThenPaintThenTimer) {
    SetTimer(a, 1, 55, nullptr);
    ElapseMs(55);
    InvalidateRect(a, nullptr, FALSE);
    platform::InjectMouseMove(10, 10);
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(a, WM_USER + 2, 0, 0);
    EXPECT_EQ("a:WM_USER+1 a:WM_USER+2 a:WM_MOUSEMOVE a:WM_PAINT a:WM_TIMER", DrainQueue());
}

TEST_F(QueueOrderTest, PaintWaitsWhileAnythingElseIsQueued) {
    InvalidateRect(a, nullptr, TRUE);
    platform::InjectKey('A', true, 'a');
    EXPECT_EQ("a:WM_KEYDOWN", PeekNext());
    // WM_CHAR is produced by TranslateMessage inside DrainQueue, after the key has been taken, and
    // still goes ahead of the paint that has waited since the start.
    EXPECT_EQ("a:WM_KEYDOWN a:WM_CHAR a:WM_PAINT", DrainQueue());
}

// The quit request is made between two posts, yet it comes out after both and before the key,
// which is input. Its wParam carries the exit code 3.
TEST_F(QueueOrderTest, QuitComesOnceNoPostedMessageWaits) {
    PostMessage(a, WM_USER + 1, 0, 0);
    PostQuitMessage(3);
    PostMessage(a, WM_USER + 2, 0, 0);
    platform::InjectKey('A', true);
    MSG msg;
    std::string order;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        order += MessageName(msg.message) + " ";
        if (msg.message == WM_QUIT) {
            EXPECT_EQ(3, msg.wParam);
            // Leaving the loop here keeps the key press in the queue for the check below.
            break;
        }
    }
    EXPECT_EQ("WM_USER+1 WM_USER+2 WM_QUIT ", order);
    EXPECT_EQ("a:WM_KEYDOWN", PeekNext()) << "the quit message is given out once";
}

TEST_F(QueueOrderTest, GetMessageReportsQuitAsFalse) {
    PostQuitMessage(0);
    MSG msg;
    EXPECT_EQ(FALSE, GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(WM_QUIT, msg.message);
}

// At 1100 ms ten periods of 110 ms have passed, but they leave a single message. The next one is
// due at 1210 ms, so nothing comes at 1209.
TEST_F(QueueOrderTest, LateTimerGivesOneMessage) {
    SetTimer(a, 7, 110, nullptr);
    ElapseMs(110 * 10);
    EXPECT_EQ("a:WM_TIMER", DrainQueue());
    ElapseMs(109);
    EXPECT_EQ("", DrainQueue()) << "the next period has not passed yet";
    ElapseMs(1);
    EXPECT_EQ("a:WM_TIMER", DrainQueue());
}

TEST_F(QueueOrderTest, PeekWithoutRemoveLeavesTheMessage) {
    PostMessage(a, WM_USER + 1, 0, 0);
    EXPECT_EQ("a:WM_USER+1", PeekNext());
    EXPECT_EQ("a:WM_USER+1", PeekNext());
    EXPECT_EQ("a:WM_USER+1", DrainQueue());
}

TEST_F(QueueOrderTest, FiltersByWindowAndRange) {
    HWND b = Create("b", kShown, {300, 0, 400, 100});
    // Takes b's first paint and whatever its creation queued; a leftover paint would satisfy the
    // last peek for b, which must find nothing.
    DrainQueue();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(b, WM_USER + 9, 0, 0);
    MSG msg;
    // The filter passes over the older message for a, which stays queued until the final drain.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_USER + 2, msg.message);
    ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_USER + 5, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(WM_USER + 9, msg.message);
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ("a:WM_USER+1", DrainQueue());
}

// Moves merge only while they are neighbours in the queue, and the latest position wins. The key
// between the two pairs keeps them apart, so two moves remain.
TEST_F(QueueOrderTest, ConsecutiveMouseMovesCoalesce) {
    platform::InjectMouseMove(10, 10);
    platform::InjectMouseMove(20, 30);
    platform::InjectKey('A', true);
    platform::InjectMouseMove(40, 40);
    platform::InjectMouseMove(50, 60);
    MSG msg;
    std::string taken;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_MOUSEMOVE)
            taken += "move(" + std::to_string(LOWORD(DWORD(msg.lParam))) + "," +
                     std::to_string(HIWORD(DWORD(msg.lParam))) + ") ";
        if (msg.message == WM_KEYDOWN) taken += "key ";
    }
    EXPECT_EQ("move(20,30) key move(50,60) ", taken);
}

// The flag is true just around PostMessage. Had the post called the procedure directly, the second
// handler would have seen it set.
TEST_F(QueueOrderTest, PostedMessageArrivesAfterTheHandlerReturns) {
    bool handlerRunning = false;
    bool arrivedDuringHandler = false;
    On(a, WM_USER + 1, [&](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        handlerRunning = true;
        PostMessage(hwnd, WM_USER + 2, 0, 0);
        handlerRunning = false;
        return 0;
    });
    On(a, WM_USER + 2, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        arrivedDuringHandler = handlerRunning;
        return 0;
    });
    SendMessage(a, WM_USER + 1, 0, 0);
    EXPECT_EQ("a:WM_USER+2", DrainQueue());
    EXPECT_FALSE(arrivedDuringHandler);
}

// DrainQueue reports what it took itself, so the two messages taken by the handler's own loop are
// missing from its result. They run while the outer handler is still active, at depth 1; taken by
// the outer loop they would have seen 0.
TEST_F(QueueOrderTest, LoopInsideHandlerReentersTheProcedure) {
    int depth = 0;
    std::string seen;
    On(a, WM_USER + 1, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        ++depth;
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        --depth;
        return 0;
    });
    On(a, WM_USER + 2, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        seen += "inside-depth-" + std::to_string(depth) + " ";
        return 0;
    });
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(a, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 2, 0, 0);
    EXPECT_EQ("a:WM_USER+1", DrainQueue()) << "the nested loop took the other two";
    EXPECT_EQ("inside-depth-1 inside-depth-1 ", seen);
}

// The log has the entry before the queue is read, and the queue then turns out empty: a sent
// message never passes through it.
TEST_F(QueueOrderTest, SendMessageCallsTheProcedureAtOnce) {
    Watch({WM_USER + 3});
    EXPECT_EQ(0, SendMessage(a, WM_USER + 3, 0, 0));
    EXPECT_EQ("a:WM_USER+3", Log());
    EXPECT_EQ("", DrainQueue());
}

TEST_F(QueueOrderTest, MessagesOfADestroyedWindowAreDropped) {
    PostMessage(a, WM_USER + 1, 0, 0);
    DestroyWindow(a);
    EXPECT_EQ("", DrainQueue());
    EXPECT_FALSE(PostMessage(a, WM_USER + 1, 0, 0));
}

}  // namespace
}  // namespace window_tests
