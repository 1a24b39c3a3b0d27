// The screen-split intro on a headless screen: the frames and their offsets,
// the quarters slid away from the centre behind the black cross, and the
// close request that stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "entry.h"
#include "intro.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/window.h"
#include "screensaver_proc.h"
#include "settings.h"
#include "temp_dir.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// The intro ends with the first offset that reaches half the shorter side. For 640x480 that half
// is 240: offset 239 still leaves the outermost rows visible, 242 covers them, and 242 = 2 + 3 *
// 80 makes 81 frames.
struct Screen {
    INT16 width, height;
    int depth;
    std::size_t frames;  // D = 2, 5, 8, ... up to the last
    INT16 lastOffset;
};

std::string Describe(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "x" + std::to_string(s.depth);
}

// Test listings name the screen rather than dump its bytes.
void PrintTo(const Screen& s, std::ostream* out) { *out << Describe(s); }

Pixels CopyScreen() {
    Pixels pixels(std::size_t(platform::ScreenWidth()) * std::size_t(platform::ScreenHeight()));
    // The second argument is the row length in bytes, four for each 32-bit pixel.
    platform::CopyScreenXrgb(pixels.data(), std::size_t(platform::ScreenWidth()) * 4);
    return pixels;
}

// What frame `d` must show: the capture's quarters moved d pixels away from
// the centre on both axes, black in the cross between them.
std::uint32_t ExpectedPixel(const Pixels& capture, const Screen& s, int d, int x, int y) {
    int hw = s.width / 2, hh = s.height / 2;
    // At d = 2 on 640x480 this blackens columns 318 to 321 and rows 238 to 241. One axis inside
    // its band is enough, which gives a cross rather than a square.
    if ((x >= hw - d && x < hw + d) || (y >= hh - d && y < hh + d)) return 0;
    // Pixels left of the centre come from d further right, the others from d further left: (0, 0)
    // shows the capture's (2, 2) and (639, 479) its (637, 477). The band test above guarantees
    // that the source stays in its own quarter, so the index stays in range.
    int sx = x < hw ? x + d : x - d;
    int sy = y < hh ? y + d : y - d;
    return capture[std::size_t(sy) * std::size_t(s.width) + std::size_t(sx)] & 0xFFFFFF;
}

// "" when the screen shows frame `d`, else where it first differs.
std::string FrameDifference(const Pixels& capture, const Pixels& shown, const Screen& s, int d) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            std::uint32_t expected = ExpectedPixel(capture, s, d, x, y);
            std::uint32_t actual = shown[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] & 0xFFFFFF;
            if (expected != actual)
                return "D " + std::to_string(d) + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(actual) + ", expected " + std::to_string(expected);
        }
    return "";
}

// A picture that no shift maps onto itself and that holds no black pixel.
void PaintPattern(HDC dc, const Screen& s) {
    // Rows of a DIB are padded to a multiple of four bytes: 321 pixels take 963 bytes, rounded up
    // to 964.
    int stride = (s.width * 3 + 3) & ~3;
    std::vector<BYTE> bits(std::size_t(stride) * std::size_t(s.height));
    for (int row = 0; row < s.height; ++row) {
        int y = s.height - 1 - row;  // bottom-up rows
        for (int x = 0; x < s.width; ++x) {
            BYTE* p = &bits[std::size_t(row) * std::size_t(stride) + std::size_t(x) * 3];
            // Red and green hold the low eight bits of x and y, blue the next three of each, so
            // positions below 2048 get different 24-bit colours. The 0x80 bit keeps blue from
            // being zero, so a black pixel on the screen can come from the cross alone.
            p[0] = BYTE(0x80 | ((x >> 8) & 0x7) | (((y >> 8) & 0x7) << 3));  // blue
            p[1] = BYTE(y);                                                  // green
            p[2] = BYTE(x);                                                  // red
        }
    }
    BITMAPINFO info{};
    // The positive height marks the rows as bottom-up, which is why the loop above flips y.
    info.bmiHeader = {40, s.width, s.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(dc, 0, 0, s.width, s.height, 0, 0, s.width, s.height, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

class IntroTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        platform::HostOptions options;
        options.simulatedClock = true;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        options.screenDepth = GetParam().depth;
        options.windowsDir = windows_.path();
        platform::SetOptions(options);
        platform::ResetWindowManager();
        platform::ResetScreen();
        // Set before the observer and the window exist, because both callbacks are static and find
        // the running test through this pointer.
        current_ = this;
        SetIntroFrameObserver(&IntroTest::OnFrame);
        BackgroundBrush = CreateSolidBrush(RGB(0, 0, 0));
        CreateTestWindow();
    }

    void TearDown() override {
        // The observer goes first because OnFrame uses current_ without a null check. The pointer
        // is cleared last, so messages sent while the windows are torn down still find the test,
        // and WindowProc checks for null after that.
        SetIntroFrameObserver(nullptr);
        DeleteObject(BackgroundBrush);
        BackgroundBrush = HBRUSH();
        platform::ResetWindowManager();
        current_ = nullptr;
    }

    void CreateTestWindow() {
        WNDCLASS wc;
        wc.lpfnWndProc = &IntroTest::WindowProc;
        wc.lpszClassName = "IntroTestWindow";
        ASSERT_NE(0, RegisterClass(&wc));
        const Screen& s = GetParam();
        SaverWindow = CreateWindowEx(WS_EX_TOPMOST, "IntroTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, s.width,
                                     s.height, HWND(), HMENU(), HINSTANCE(), nullptr);
        ASSERT_TRUE(SaverWindow);
        // Messages left from creating the window would otherwise reach the intro's own message
        // loop. They are cleared before the pattern is painted and captured.
        DrainQueue();
        HDC dc = GetDC(SaverWindow);
        PaintPattern(dc, s);
        ReleaseDC(SaverWindow, dc);
        // Read back from the screen instead of taken from the pattern, so that on the 8-bit screen
        // the frames are compared with the colours it really shows.
        capture_ = CopyScreen();
    }

    // Input reaches the window through the intro's own dispatch; a key asks
    // to close, as the default saver behaviour does without a password.
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Sent messages are recorded along with dispatched ones, so tests count a particular
        // message and do not compare the whole list.
        if (current_) current_->dispatched_.push_back(msg);
        if (msg == WM_KEYDOWN) PostMessage(hwnd, WM_CLOSE, 0, 0);
        // Claims that the background is erased, so that no erase paints over the pattern or a
        // frame.
        if (msg == WM_ERASEBKGND) return 1;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

    static void OnFrame(INT16 d) { current_->Frame(d); }

    void Frame(INT16 d) {
        offsets_.push_back(d);
        EXPECT_EQ(1, IntroRunning);
        if (checkPixels_) {
            std::string difference = FrameDifference(capture_, CopyScreen(), GetParam(), d);
            if (!difference.empty()) ADD_FAILURE() << difference;
        }
        // The count is at least 1 here, so the default postAtFrame_ of 0 never matches and the
        // null function pointer is not called. The equality also makes the post happen once in a
        // run.
        if (offsets_.size() == postAtFrame_) postDuringFrame_();
    }

    void PlayIntro() {
        HDC dc = GetDC(SaverWindow);
        ScreenSplitIntro(dc);
        ReleaseDC(SaverWindow, dc);
    }

    // Takes every queued message out, dispatching only paints; returns their numbers.
    std::vector<UINT> DrainQueue() {
        std::vector<UINT> messages;
        MSG msg;
        // PeekMessage, unlike GetMessage, also returns WM_QUIT as an ordinary message with a true
        // result, so the loop goes on and the tests can look for it in the list.
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            messages.push_back(msg.message);
            // PM_REMOVE does not take a WM_PAINT out while the window has an update region.
            // Without dispatching it, which validates the window, this loop would see it forever.
            if (msg.message == WM_PAINT) DispatchMessage(&msg);
        }
        return messages;
    }

    static std::vector<INT16> ExpectedOffsets(const Screen& s) {
        std::vector<INT16> offsets;
        for (std::size_t i = 0; i < s.frames; ++i) offsets.push_back(INT16(2 + 3 * i));
        // Checks the table against itself: 41 frames must end at 2 + 3 * 40 = 122.
        EXPECT_EQ(s.lastOffset, offsets.back());
        return offsets;
    }

    static IntroTest* current_;
    testing_support::TempDir windows_;
    Pixels capture_;
    std::vector<INT16> offsets_;
    std::vector<UINT> dispatched_;
    bool checkPixels_ = true;
    std::size_t postAtFrame_ = 0;
    // A plain function pointer takes lambdas without captures, so the posts address the global
    // SaverWindow.
    void (*postDuringFrame_)() = nullptr;
};

IntroTest* IntroTest::current_ = nullptr;

TEST_P(IntroTest, SlidesTheQuartersApartUntilTheScreenIsBlack) {
    PlayIntro();
    EXPECT_EQ(ExpectedOffsets(GetParam()), offsets_);
    EXPECT_EQ(0, IntroRunning);
    Pixels after = CopyScreen();
    for (std::uint32_t pixel : after) ASSERT_EQ(0u, pixel & 0xFFFFFF) << "the last frame leaves the screen black";
    for (UINT msg : DrainQueue()) EXPECT_NE(WM_CLOSE, msg) << "no close request, none posted";
}

TEST_P(IntroTest, OtherMessagesAreDispatchedAndTheIntroGoesOn) {
    checkPixels_ = false;
    // The tenth frame has offset 2 + 3 * 9 = 29, well before the end on each of the screens, so a
    // run cut short by the message would show in the frame count.
    postAtFrame_ = 10;
    postDuringFrame_ = [] { PostMessage(SaverWindow, WM_USER, 0, 0); };
    PlayIntro();
    EXPECT_EQ(GetParam().frames, offsets_.size());
    EXPECT_EQ(1, std::count(dispatched_.begin(), dispatched_.end(), WM_USER));
}

struct AbortCase {
    const char* name;
    void (*post)();
};

TEST_P(IntroTest, ACloseRequestStopsItDuringThatFramesDrainAndIsPostedAgain) {
    // The pattern is painted once, in SetUp, and the cases below replay the intro over what the
    // previous one left, so the pixels no longer match the capture.
    checkPixels_ = false;
    const AbortCase cases[] = {
        {"a key, which asks to close", [] { PostMessage(SaverWindow, WM_KEYDOWN, 'A', 0); }},
        {"WM_CLOSE", [] { PostMessage(SaverWindow, WM_CLOSE, 0, 0); }},
        {"WM_DESTROY", [] { PostMessage(SaverWindow, WM_DESTROY, 0, 0); }},
        {"WM_QUIT", [] { PostQuitMessage(0); }},
    };
    for (const AbortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window and the test object are shared by the cases. Stale offsets would keep the
        // count from being 20 at the right frame, and stale messages would spoil the counts below.
        offsets_.clear();
        dispatched_.clear();
        postAtFrame_ = 20;
        postDuringFrame_ = c.post;
        PlayIntro();
        EXPECT_EQ(20u, offsets_.size()) << "no frame after the one whose drain saw the request";
        EXPECT_EQ(0, IntroRunning);
        // In the key case the WM_KEYDOWN is dispatched, and the WM_CLOSE it posts is found by the
        // same frame's drain and held back.
        EXPECT_EQ(0, std::count(dispatched_.begin(), dispatched_.end(), WM_CLOSE)) << "the request is not dispatched";
        std::vector<UINT> queued = DrainQueue();
        // Whatever form the request had, the caller finds a single WM_CLOSE in the queue. Draining
        // here also gives the next case an empty queue.
        EXPECT_EQ(1, std::count(queued.begin(), queued.end(), WM_CLOSE)) << "posted again, once";
        EXPECT_EQ(0, std::count(queued.begin(), queued.end(), WM_QUIT));
        EXPECT_EQ(0, std::count(queued.begin(), queued.end(), WM_DESTROY));
    }
}

// The 321x241 screen covers odd sizes, where the right and lower quarters are one pixel larger:
// 161 columns against 160. The generated names hold letters and digits alone, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(Screens, IntroTest,
                         ::testing::Values(Screen{640, 480, 24, 81, 242}, Screen{1024, 768, 24, 129, 386},
                                           Screen{640, 480, 8, 81, 242}, Screen{321, 241, 24, 41, 122}),
                         [](const auto& info) { return "Screen" + Describe(info.param); });

}  // namespace
