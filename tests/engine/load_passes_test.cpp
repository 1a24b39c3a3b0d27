// The load passes as the screen sees them: which passes paint, in what
// bands, and what the picture looks like at the end.
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using quillom::engine;
using testing_support::JpegSpec;
using testing_support::Rgb;

// The engine's paints as a sentence: "200x150:6" for six bands of a 200 × 150
// DIB, "200x150*" for one paint of the whole DIB at the shown size.
std::string PaintSequence(const std::vector<StretchCall>& calls) {
    std::string text;
    std::size_t i = 0;
    while (i < calls.size()) {
        const StretchCall& c = calls[i];
        std::string size = std::to_string(c.dibWidth) + "x" + std::to_string(c.dibHeight);
        bool whole = c.srcY == 0 && c.srcHeight == c.dibHeight && c.height == engine.placement.shownHeight;
        std::size_t run = 1;
        while (!whole && i + run < calls.size() && calls[i + run].dibWidth == c.dibWidth &&
               calls[i + run].dibHeight == c.dibHeight && calls[i + run].srcY + calls[i + run].srcHeight != c.dibHeight)
            ++run;
        if (!text.empty()) text += ' ';
        text += size;
        if (whole) {
            text += '*';
        } else {
            text += ':';
            text += std::to_string(run);
        }
        i += run;
    }
    return text;
}

struct SequenceCase {
    const char* name;
    int depth;
    int width, height;
    bool progressive;
    INT16 xMax, yMax;
    const char* paints;
    LONG finalWidth, finalHeight;
};

class PassSequenceTest : public EngineTest {};

TEST_F(PassSequenceTest, Table) {
    const SequenceCase cases[] = {
        // 1/8, 1/4, full size skipped for size, then half size.
        {"progressive 1600x1200", 24, 1600, 1200, true, 640, 480, "200x150:6 400x300:12 800x600:24", 800, 600},
        // The 1/4 pass skips; the full-size pass then runs without a check.
        {"progressive 6400x4800", 24, 6400, 4800, true, 640, 480, "800x600:24 6400x4800:185 3200x2400:93", 3200, 2400},
        // The 1/8 pass never skips, however small the box.
        {"tiny box", 24, 1600, 1200, true, 64, 48, "200x150:6 1600x1200:47 800x600:24", 800, 600},
        {"single small", 24, 640, 480, false, 640, 480, "640x480:19", 640, 480},
        {"single large", 24, 1600, 1200, false, 640, 480, "800x600:24", 800, 600},
        // 256 colours: the preview is shown whole, the later passes in bands,
        // and the final picture once more after the load.
        {"256 progressive", 8, 320, 240, true, 640, 480, "40x30* 80x60:3 320x240:10 320x240*", 320, 240},
        {"256 single", 8, 320, 240, false, 640, 480, "320x240*", 320, 240},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.depth);
        settings_.progressive = c.progressive;
        settings_.xMax = c.xMax;
        settings_.yMax = c.yMax;
        JpegSpec desc;
        desc.width = c.width;
        desc.height = c.height;
        desc.quality = 50;
        ASSERT_EQ(1, Load(WriteJpeg("p.jpg", desc)));
        Pump();
        EXPECT_EQ(c.paints, PaintSequence(calls()));
        DibView dib;
        EXPECT_EQ(c.finalWidth, dib.header().biWidth);
        EXPECT_EQ(c.finalHeight, dib.header().biHeight);
        TearDown();
    }
}

struct BandCase {
    const char* name;
    int width;
    INT16 xMax, yMax;
    std::vector<StretchCall> bands;  // at posX, posY = 0, 0
};

// 60 output rows: bands of 26, 26 and 8 rows.
TEST_F(PassSequenceTest, BandsOfSixtyRows) {
    const BandCase cases[] = {
        {"8 times",
         80,
         640,
         480,
         {{0, 0, 640, 208, 0, 34, 80, 26}, {0, 208, 640, 208, 0, 8, 80, 26}, {0, 416, 640, 64, 0, 0, 80, 8}}},
        // Shown 100 x 80: the last band's rounded-up height (11) would reach
        // row 81, below the picture; it stops at the picture's edge.
        {"4/3 times",
         75,
         100,
         100,
         {{0, 0, 100, 35, 0, 34, 75, 26}, {0, 35, 100, 35, 0, 8, 75, 26}, {0, 70, 100, 10, 0, 0, 75, 8}}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(24);
        settings_.stretchToMax = 1;
        settings_.xMax = c.xMax;
        settings_.yMax = c.yMax;
        JpegSpec desc;
        desc.width = c.width;
        desc.height = 60;
        ASSERT_EQ(1, Load(WriteJpeg("b.jpg", desc)));
        ASSERT_EQ(c.bands.size(), calls().size());
        for (std::size_t i = 0; i < c.bands.size(); ++i) {
            const StretchCall& want = c.bands[i];
            const StretchCall& got = calls()[i];
            SCOPED_TRACE("band " + std::to_string(i));
            EXPECT_EQ(engine.placement.posX + want.x, got.x);
            EXPECT_EQ(engine.placement.posY + want.y, got.y);
            EXPECT_EQ(want.width, got.width);
            EXPECT_EQ(want.height, got.height);
            EXPECT_EQ(want.srcX, got.srcX);
            EXPECT_EQ(want.srcY, got.srcY);
            EXPECT_EQ(want.srcWidth, got.srcWidth);
            EXPECT_EQ(want.srcHeight, got.srcHeight);
        }
        TearDown();
    }
}

// Four flat quarters, easy to recognise on either screen.
Rgb Quarters(int x, int y, int width, int height) {
    static const Rgb colours[4] = {{230, 20, 20}, {20, 200, 20}, {20, 20, 230}, {240, 240, 240}};
    return colours[(x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0)];
}

class FinalPictureTest : public EngineDepthTest {};

// The picture ends on the screen at its position, in its colours, on a
// cleared background.
TEST_P(FinalPictureTest, ShowsThePictureAtItsPlaceOnTheBackground) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "single pass");
        Start(GetParam());
        HDC dc = GetDC(window_);
        RECT all{0, 0, kScreenWidth, kScreenHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(window_, dc);
        settings_.progressive = progressive;
        JpegSpec desc;
        desc.width = 320;
        desc.height = 240;
        desc.pixel = [](int x, int y) { return Quarters(x, y, 320, 240); };
        ASSERT_EQ(1, Load(WriteJpeg("q.jpg", desc)));
        Pump();
        ASSERT_EQ(320, engine.placement.shownWidth);
        ASSERT_EQ(240, engine.placement.shownHeight);
        for (int qy = 0; qy < 2; ++qy) {
            for (int qx = 0; qx < 2; ++qx) {
                int x = 80 + 160 * qx, y = 60 + 120 * qy;
                Rgb seen = FromXrgb(ScreenXrgb(engine.placement.posX + x, engine.placement.posY + y));
                EXPECT_TRUE(Near(Quarters(x, y, 320, 240), seen, 40)) << x << "," << y << " " << Describe(seen);
            }
        }
        int outsideX = engine.placement.posX >= 10 ? engine.placement.posX - 5 : engine.placement.posX + 325;
        EXPECT_EQ(0u, ScreenXrgb(outsideX, engine.placement.posY + 10));
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, FinalPictureTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
