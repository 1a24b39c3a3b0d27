// Statics: an icon static takes its icon's size, a frame draws only its
// outline so that what a program drew inside stays, a rectangle fills.
#include "control_fixture.h"
#include "platform/gdi.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

// Creates static controls of several styles and checks their size, their messages and the pixels
// they leave on the screen. Drain stands between creating or invalidating a control and reading
// the screen, because painting happens when messages are handled.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class StaticTest : public ControlTest {};

TEST_F(StaticTest, AnIconStaticTakesTheIconsSize) {
    // The rectangle is empty, so the 32 by 32 found below can only come from the icon.
    HWND icon = Make("STATIC", "", SS_ICON, {5, 5, 5, 5});
    HICON exclamation = LoadIcon(HINSTANCE(), IDI_EXCLAMATION);
    // STM_SETICON returns the icon set before, and there was none.
    EXPECT_EQ(0, SendMessage(icon, STM_SETICON, exclamation.value, 0));
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(32, r.right);
    EXPECT_EQ(32, r.bottom);
    EXPECT_EQ(exclamation.value, SendMessage(icon, STM_GETICON, 0, 0));
}

TEST_F(StaticTest, AFrameKeepsWhatIsDrawnInside) {
    HWND frame = Make("STATIC", "", SS_BLACKFRAME, {20, 20, 80, 60});
    Drain();
    HDC hdc = GetDC(frame);
    // In client coordinates of a control 60 by 40, this leaves 2 pixels free along each edge, so
    // the red does not touch the outline.
    RECT inside{2, 2, 58, 38};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(hdc, &inside, red);
    DeleteObject(red);
    ReleaseDC(frame, hdc);
    // TRUE asks for the background to be erased too; a frame that filled its inside would wipe out
    // the red here.
    InvalidateRect(frame, nullptr, TRUE);
    Drain();
    EXPECT_EQ(kRed, platform::ScreenPixel(40, 40));
    EXPECT_EQ(kBlack, platform::ScreenPixel(20, 20)) << "the outline";
    // The right and bottom edges are exclusive, so 79,59 is the control's last pixel.
    EXPECT_EQ(kBlack, platform::ScreenPixel(79, 59));
}

TEST_F(StaticTest, ARectangleFillsAndTextIsDrawnOnWhite) {
    Make("STATIC", "", SS_BLACKRECT, {20, 20, 40, 40});
    HWND text = Make("STATIC", "&Name", SS_LEFT, {50, 20, 150, 40});
    Drain();
    EXPECT_EQ(kBlack, platform::ScreenPixel(30, 30));
    // The shape of the letters depends on the font, so one black pixel in the first 30 columns is
    // enough.
    bool inked = false;
    for (int x = 50; x < 80; ++x)
        for (int y = 20; y < 40; ++y) inked |= platform::ScreenPixel(x, y) == kBlack;
    EXPECT_TRUE(inked);
    EXPECT_EQ(kWhite, platform::ScreenPixel(149, 39));
    EXPECT_EQ(DLGC_STATIC, SendMessage(text, WM_GETDLGCODE, 0, 0));
}

}  // namespace
}  // namespace dialog_tests
