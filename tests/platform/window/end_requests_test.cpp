// Requests to end the program from outside it: the display's close request
// is the classic close command to the active window, a termination request
// is WM_CLOSE to the main window, whatever window is active.
#include "window_fixture.h"

namespace window_tests {
namespace {

constexpr DWORD kShown = WS_POPUP | WS_VISIBLE;

class EndRequestTest : public WindowTest {
protected:
    // The posted messages in the queue now: "tag:WM_NAME(wParam)".
    std::string Posted() {
        std::string out;
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message != WM_SYSCOMMAND && msg.message != WM_CLOSE) continue;
            if (!out.empty()) out += ' ';
            out += TagOf(msg.hwnd) + ":" + MessageName(msg.message) + "(" + std::to_string(msg.wParam) + ")";
        }
        return out;
    }
};

TEST_F(EndRequestTest, CloseRequestIsTheCloseCommandToTheActiveWindow) {
    HWND main = Create("main", kShown, {0, 0, 200, 200});
    HWND prompt = Create("prompt", kShown, {10, 10, 100, 100}, main);  // owned by main, and active
    DrainQueue();
    ASSERT_EQ(prompt, GetActiveWindow());
    EXPECT_TRUE(platform::InjectCloseRequest());
    EXPECT_EQ("prompt:WM_SYSCOMMAND(61536)", Posted());

    DestroyWindow(prompt);
    DrainQueue();
    SetActiveWindow(HWND());
    EXPECT_TRUE(platform::InjectCloseRequest());  // none active: the main window
    EXPECT_EQ("main:WM_SYSCOMMAND(61536)", Posted());
}

TEST_F(EndRequestTest, EndRequestIsWmCloseToTheWindowNothingOwns) {
    EXPECT_FALSE(platform::PostEndRequest());  // no window yet
    HWND main = Create("main", kShown, {0, 0, 200, 200});
    Create("prompt", kShown, {10, 10, 100, 100}, main);
    DrainQueue();
    EXPECT_TRUE(platform::PostEndRequest());
    EXPECT_EQ("main:WM_CLOSE(0)", Posted());
}

}  // namespace
}  // namespace window_tests
