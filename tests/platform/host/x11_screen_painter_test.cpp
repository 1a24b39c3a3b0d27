// Showing the emulated screen in an X window (hack mode): the first paint
// puts the whole screen there, a later one only the rectangles drawn since,
// and the window then shows what the screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "headless_platform.h"
#include "host/x11_pixels.h"
#include "picture.h"
#include "platform/gdi.h"
#include "platform/host_screen.h"
#include "platform/window.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using testing_support::Picture;
using testing_support::Xvfb;

constexpr int kWidth = 320, kHeight = 240;

// Draws through the screen's own device context, so the change is recorded as screen damage like a
// program's drawing. The right and bottom edges are exclusive.
void Fill(const RECT& rect, COLORREF colour) {
    HDC screen = GetDC(HWND());
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(screen, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(HWND(), screen);
}

Picture EmulatedScreen() {
    Picture screen{kWidth, kHeight, std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight)};
    // The second argument is the length of a row in bytes: 4 for each 32-bit pixel, with no
    // padding between rows.
    platform::CopyScreenXrgb(screen.xrgb.data(), kWidth * 4);
    return screen;
}

class XScreenPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        std::string error;
        server_ = Xvfb::Start(kWidth, kHeight, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
        window_ = server_->CreateWindow(0, 0, kWidth, kHeight, 0xFFFFFF);
        ASSERT_TRUE(window_);
        display_ = XOpenDisplay(server_->display().c_str());
        ASSERT_TRUE(display_);
        // The painter gets the visual and depth of the very window it paints on, since an X image
        // must match its window's format.
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_->id(), &attributes);
        painter_ = std::make_unique<platform::host::XScreenPainter>(display_, window_->id(), attributes.visual,
                                                                    attributes.depth);
        testing_support::StartHeadlessPlatform(dir_.path(), kWidth, kHeight, 24);
    }
    // Also runs when SetUp skipped or failed half way, hence the check for a null display. The
    // painter was built on this connection, so it goes before the connection is closed.
    void TearDown() override {
        painter_.reset();
        if (display_) XCloseDisplay(display_);
    }

    Picture WindowShows() {
        Picture shot;
        std::string error;
        EXPECT_TRUE(server_->Screenshot(&shot, &error)) << error;
        return shot;
    }

    // Draws on the window behind the painter's back, as another client could.
    void DrawForeign(int x, int y, int width, int height, unsigned long pixel) {
        GC gc = XCreateGC(display_, window_->id(), 0, nullptr);
        XSetForeground(display_, gc, pixel);
        XFillRectangle(display_, window_->id(), gc, x, y, unsigned(width), unsigned(height));
        XFreeGC(display_, gc);
        // Waits until the server has carried out the drawing, so a screenshot taken through
        // another connection includes it.
        XSync(display_, False);
    }

    // Members are destroyed from last to first, so the window goes before the server, and the
    // server before the directory that holds its log.
    testing_support::TempDir dir_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<testing_support::XClientWindow> window_;
    Display* display_ = nullptr;
    std::unique_ptr<platform::host::XScreenPainter> painter_;
};

TEST_F(XScreenPainterTest, TheFirstPaintIsWholeAndLaterOnesOnlyWhatWasDrawn) {
    Fill({0, 0, kWidth, kHeight}, RGB(0, 0, 128));
    Fill({20, 30, 120, 90}, RGB(200, 40, 10));
    // The result is dropped on purpose: taking the damage clears it, so the second paint is given
    // only the later fills. The first paint gets an empty list and must still show everything.
    platform::TakeScreenDamage();
    ASSERT_TRUE(painter_->Paint(kWidth, kHeight, {}));
    EXPECT_EQ(EmulatedScreen().xrgb, WindowShows().xrgb) << "the first paint shows the whole screen";

    // The yellow patch covers x 250 to 279 and y 200 to 219, which neither fill below touches. It
    // does lie inside the box around both fills, rows 50 to 239 at full width, so a painter that
    // merged them into one rectangle would wipe it out and fail the test.
    DrawForeign(250, 200, 30, 20, 0xFFFF00);
    Fill({100, 50, 180, 130}, RGB(10, 220, 30));
    Fill({0, 235, kWidth, kHeight}, RGB(255, 255, 255));
    ASSERT_TRUE(painter_->Paint(kWidth, kHeight, platform::TakeScreenDamage()));
    Picture shown = WindowShows();
    // The emulated screen knows nothing of the foreign patch, so it is added by hand to what the
    // window should show.
    Picture expected = EmulatedScreen();
    for (int y = 200; y < 220; ++y)
        for (int x = 250; x < 280; ++x) expected.xrgb[std::size_t(y) * kWidth + std::size_t(x)] = 0xFFFF00;
    EXPECT_EQ(expected.xrgb, shown.xrgb) << "the drawn rectangles show, nothing else was painted again";
}

}  // namespace
