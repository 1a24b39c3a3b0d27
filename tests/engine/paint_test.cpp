// PAINTDIB: what it paints, with which palette, and the off-screen copy it
// leaves behind.
#include <cstring>

#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using quillom::engine;
using testing_support::JpegColour;
using testing_support::JpegSpec;

// Makes the window dirty, lets the message pump deliver the paint, then checks the StretchDIBits
// calls that the fixture recorded. Each test starts the engine at a depth and loads a picture
// first, because the load paints too and its calls have to be cleared before the paint under test.
// The first test calls PAINTDIB directly instead.
class PaintTest : public EngineTest {
protected:
    void FillScreen(INT16 stock) {
        HDC dc = GetDC(window_);
        RECT all{0, 0, kScreenWidth, kScreenHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(stock)));
        ReleaseDC(window_, dc);
    }

    // The load's own calls are dropped first, so calls()[0] is the call made by this paint.
    void Repaint() {
        ClearCalls();
        InvalidateRect(window_, nullptr, FALSE);
        Pump();
    }

    static HPALETTE DefaultPalette() { return HPALETTE(GetStockObject(DEFAULT_PALETTE)); }
};

TEST_F(PaintTest, WithoutAReadyImageOnlyValidates) {
    Start(24);
    // The order matters: one engine serves both rounds, and the round before any load has to come
    // first.
    for (bool afterFailedLoad : {false, true}) {
        SCOPED_TRACE(afterFailedLoad ? "after a failed load" : "before any load");
        if (afterFailedLoad) {
            EXPECT_EQ(0, Load(WriteBytes("bad.jpg", "text")));
        }
        FillScreen(WHITE_BRUSH);
        InvalidateRect(window_, nullptr, FALSE);
        PAINTDIB(window_);
        RECT update;
        // No update rectangle is left, so the window would not be sent WM_PAINT over and over.
        EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE));
        EXPECT_EQ(0xFFFFFFu, ScreenXrgb(320, 240));
    }
    EXPECT_TRUE(calls().empty());
}

TEST_F(PaintTest, ATrueColourDibIsPaintedWithoutAPalette) {
    Start(24);
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", {})));
    Repaint();
    ASSERT_EQ(1u, calls().size());
    EXPECT_EQ(DefaultPalette(), calls()[0].palette);
    EXPECT_FALSE(engine.picture.palette);
}

TEST_F(PaintTest, AnIndexedDibIsPaintedWithItsPaletteInTheBackground) {
    Start(8);
    JpegSpec desc;
    desc.colour = JpegColour::Gray;
    ASSERT_EQ(1, Load(WriteJpeg("gray.jpg", desc)));
    // Delivers what the load left in the queue before the system palette is sampled.
    Pump();
    PALETTEENTRY before[256], after[256];
    HDC dc = GetDC(window_);
    GetSystemPaletteEntries(dc, 0, 256, before);
    Repaint();
    GetSystemPaletteEntries(dc, 0, 256, after);
    ReleaseDC(window_, dc);
    ASSERT_EQ(1u, calls().size());
    EXPECT_NE(DefaultPalette(), calls()[0].palette);
    EXPECT_TRUE(calls()[0].palette);
    EXPECT_FALSE(engine.picture.palette);
    // DeleteObject fails on a handle that is already gone, which shows that the palette was
    // deleted after the paint.
    EXPECT_FALSE(DeleteObject(calls()[0].palette));
    EXPECT_EQ(0, std::memcmp(before, after, sizeof before)) << "a background palette leaves the system palette";
}

TEST_F(PaintTest, StretchesToTheShownSizeAndCopiesThatSizeOffscreen) {
    Start(24);
    settings_.stretchToMax = 1;
    JpegSpec desc;
    desc.width = 200;
    desc.height = 150;
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", desc)));
    // 200 x 150 grows by 3.2 on both sides to 640 x 480.
    ASSERT_EQ(640, engine.placement.shownWidth);
    ASSERT_EQ(480, engine.placement.shownHeight);
    Repaint();
    ASSERT_EQ(1u, calls().size());
    const StretchCall& c = calls()[0];
    EXPECT_EQ(engine.placement.posX, c.x);
    EXPECT_EQ(engine.placement.posY, c.y);
    EXPECT_EQ(640, c.width);
    EXPECT_EQ(480, c.height);
    EXPECT_EQ(0, c.srcX);
    EXPECT_EQ(0, c.srcY);
    EXPECT_EQ(200, c.srcWidth);
    EXPECT_EQ(150, c.srcHeight);
    BITMAP bitmap;
    // The copy has the stretched size, not the 200 x 150 of the DIB.
    ASSERT_TRUE(GetObject(engine.picture.offscreenBitmap, sizeof bitmap, &bitmap));
    EXPECT_EQ(640, bitmap.bmWidth);
    EXPECT_EQ(480, bitmap.bmHeight);
}

}  // namespace
}  // namespace engine_test
