// What the window manager's painting puts on the screen: the class brush
// through DefWindowProc, and device contexts clipped to what shows.
#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/host_screen.h"
#include "window_fixture.h"

namespace window_tests {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class PaintingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::ResetScreen();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "White";
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        RegisterClass(&wc);
        wc.lpszClassName = "Black";
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        RegisterClass(&wc);
    }
    HWND Make(const char* className, RECT r) {
        return CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE, r.left, r.top, INT16(r.right - r.left),
                              INT16(r.bottom - r.top), HWND(), HMENU(), HINSTANCE(), nullptr);
    }
};

TEST_F(PaintingTest, DefaultEraseFillsTheClientAreaWithTheClassBrush) {
    Make("Black", {0, 0, 640, 480});
    Make("White", {100, 100, 200, 150});
    DrainQueue();
    EXPECT_EQ(kWhite, platform::ScreenPixel(100, 100));
    EXPECT_EQ(kWhite, platform::ScreenPixel(199, 149));
    EXPECT_EQ(kBlack, platform::ScreenPixel(200, 149)) << "right edge excluded";
    EXPECT_EQ(kBlack, platform::ScreenPixel(99, 100));
}

TEST_F(PaintingTest, AWindowIsFilledWithItsClassBrushWhileItIsShown) {
    Make("Black", {0, 0, 640, 480});
    Make("White", {100, 100, 200, 150});
    EXPECT_EQ(kWhite, platform::ScreenPixel(150, 120)) << "before any message is taken";
    EXPECT_EQ(kBlack, platform::ScreenPixel(50, 50));
}

TEST_F(PaintingTest, DrawingIsClippedToTheVisiblePart) {
    HWND below = Make("White", {0, 0, 300, 300});
    Make("Black", {100, 100, 200, 200});
    DrainQueue();
    HDC hdc = GetDC(below);
    RECT all{0, 0, 300, 300};
    FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(below, hdc);
    EXPECT_EQ(kBlack, platform::ScreenPixel(150, 150)) << "the window above stays";
    EXPECT_EQ(kWhite, platform::ScreenPixel(250, 250));
}

TEST_F(PaintingTest, UncoveredPartIsRepaintedFromBelow) {
    Make("White", {0, 0, 300, 300});
    HWND above = Make("Black", {100, 100, 200, 200});
    DrainQueue();
    ASSERT_EQ(kBlack, platform::ScreenPixel(150, 150));
    DestroyWindow(above);
    DrainQueue();
    EXPECT_EQ(kWhite, platform::ScreenPixel(150, 150));
}

// A child that paints at once while its parent is being shown (its parent's
// activation gives it the focus, as a dialog does) is painted again after the
// parent's background has been drawn over it.
TEST_F(PaintingTest, AChildPaintedDuringItsParentsShowIsNotLeftUnderTheBackground) {
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 20, 20};
        FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    };
    wc.lpszClassName = "Painter";
    RegisterClass(&wc);
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_ACTIVATE && wParam) UpdateWindow(GetWindow(hwnd, GW_CHILD));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    };
    wc.lpszClassName = "Activating";
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
    HWND parent =
        CreateWindowEx(0, "Activating", "", WS_POPUP, 100, 100, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    CreateWindowEx(0, "Painter", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, HMENU(), HINSTANCE(), nullptr);
    ShowWindow(parent, SW_SHOWNORMAL);
    DrainQueue();
    EXPECT_EQ(kBlack, platform::ScreenPixel(115, 115));
    EXPECT_EQ(kWhite, platform::ScreenPixel(105, 105));
}

// A DC a program keeps across messages draws where its window is and shows
// at each use: nothing while it is hidden, around a window put above it,
// and at its new place after a move.
TEST_F(PaintingTest, AKeptDeviceContextFollowsItsWindow) {
    Make("Black", {0, 0, 640, 480});
    HWND kept = CreateWindowEx(0, "Black", "", WS_POPUP, 100, 100, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    HDC hdc = GetDC(kept);
    RECT all{0, 0, 100, 100};
    HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH));
    FillRect(hdc, &all, white);
    EXPECT_EQ(kBlack, platform::ScreenPixel(150, 150)) << "hidden: nothing drawn";

    ShowWindow(kept, SW_SHOWNA);
    DrainQueue();
    HWND above = Make("Black", {140, 140, 160, 160});
    DrainQueue();
    FillRect(hdc, &all, white);
    EXPECT_EQ(kWhite, platform::ScreenPixel(110, 110));
    EXPECT_EQ(kBlack, platform::ScreenPixel(150, 150)) << "the window above stays";

    DestroyWindow(above);
    MoveWindow(kept, 300, 300, 100, 100, TRUE);
    DrainQueue();
    FillRect(hdc, &all, white);
    EXPECT_EQ(kWhite, platform::ScreenPixel(350, 350)) << "at the new place";
    ReleaseDC(kept, hdc);
}

// A window of a CS_SAVEBITS class gives back the pixels it covered when it
// goes, unless something below drew there meanwhile.
class SavedBitsTest : public PaintingTest {
protected:
    void SetUp() override {
        PaintingTest::SetUp();
        WNDCLASS wc;
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Saving";
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        RegisterClass(&wc);
        below = Make("White", {0, 0, 300, 300});
        DrainQueue();
        HDC hdc = GetDC(below);
        RECT mark{120, 120, 130, 130};
        FillRect(hdc, &mark, HBRUSH(GetStockObject(GRAY_BRUSH)));
        ReleaseDC(below, hdc);
        above = Make("Saving", {100, 100, 200, 200});
        DrainQueue();
        ASSERT_EQ(kBlack, platform::ScreenPixel(125, 125));
    }
    HWND below;
    HWND above;
};

TEST_F(SavedBitsTest, TheCoveredPixelsComeBackWithoutARepaint) {
    ShowWindow(above, SW_HIDE);
    EXPECT_EQ(RGB(128, 128, 128), platform::ScreenPixel(125, 125)) << "the mark drawn outside any paint";
    EXPECT_EQ(kWhite, platform::ScreenPixel(150, 150));
    RECT update;
    EXPECT_FALSE(GetUpdateRect(below, &update, FALSE));
}

TEST_F(SavedBitsTest, DrawingFromBelowWhereTheWindowIsMakesThemStale) {
    HDC hdc = GetDC(below);
    RECT under{140, 140, 160, 160};
    FillRect(hdc, &under, HBRUSH(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(below, hdc);
    ShowWindow(above, SW_HIDE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(below, &update, FALSE));
    EXPECT_EQ(100, update.left);
    EXPECT_EQ(199, update.bottom - 1);
    DrainQueue();
    EXPECT_EQ(kWhite, platform::ScreenPixel(125, 125)) << "painted again by the window below";
}

// A new screen's desktop is painted only once something shows it: a window
// over the whole screen that fills it first never has it painted, and gives
// it back, painted, when it goes.
TEST_F(SavedBitsTest, AWindowOverTheUntouchedDesktopGivesTheDesktopBack) {
    const int width = platform::ScreenWidth(), height = platform::ScreenHeight();
    std::vector<std::uint32_t> desktop(std::size_t(width) * height), shown(desktop.size());
    platform::ResetScreen();
    platform::CopyScreenXrgb(desktop.data(), std::size_t(width) * 4);
    platform::ResetScreen();
    HWND cover = Make("Saving", {0, 0, INT16(width), INT16(height)});
    DrainQueue();
    platform::CopyScreenXrgb(shown.data(), std::size_t(width) * 4);
    EXPECT_EQ(std::vector<std::uint32_t>(shown.size(), 0u), shown) << "the window's black covers it all";
    DestroyWindow(cover);
    platform::CopyScreenXrgb(shown.data(), std::size_t(width) * 4);
    EXPECT_TRUE(desktop == shown);
}

}  // namespace
}  // namespace window_tests
