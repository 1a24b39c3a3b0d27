// Four-component pictures come out in their true colours: as 24-bit DIBs on
// the true-colour screen, as 8-bit DIBs with a colour table of their own on
// the 256-colour screen.
#include "engine_fixture.h"
#include "engine_state.h"

namespace engine_test {
namespace {

using namespace testing_support;

struct InkCase {
    const char* name;
    JpegColour colour;
    bool adobeMarker;
    // Adobe files store 255 for no ink.
    bool inverted;
};

Ink Stored(int cyan, int magenta, int yellow, int black, bool inverted) {
    auto store = [inverted](int ink) { return static_cast<std::uint8_t>(inverted ? 255 - ink : ink); };
    return {store(cyan), store(magenta), store(yellow), store(black)};
}

class InkTest : public EngineDepthTest {};

TEST_P(InkTest, CmykAndYcckShowTheirTrueColours) {
    const InkCase cases[] = {
        {"CMYK with Adobe marker", JpegColour::Cmyk, true, true},
        {"CMYK without marker", JpegColour::Cmyk, false, false},
        {"YCCK", JpegColour::Ycck, true, true},
    };
    // Left half: cyan 55, magenta 155, yellow 205, no black -> (200, 100, 50).
    // Right half: no colour ink, half black -> (127, 127, 127).
    const Rgb left{200, 100, 50}, right{127, 127, 127};
    for (const InkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(GetParam());
        JpegSpec desc;
        desc.colour = c.colour;
        desc.adobeMarker = c.adobeMarker;
        bool inverted = c.inverted;
        desc.ink = [inverted](int x, int) {
            return x < 32 ? Stored(55, 155, 205, 0, inverted) : Stored(0, 0, 0, 128, inverted);
        };
        ASSERT_EQ(1, Load(WriteJpeg("ink.jpg", desc)));
        DibView dib;
        const bool paletteScreen = GetParam() == 8;
        EXPECT_EQ(paletteScreen ? 8 : 24, dib.header().biBitCount);
        if (paletteScreen) {
            EXPECT_GE(dib.header().biClrUsed, 2u);
            EXPECT_LE(dib.header().biClrUsed, 16u) << "the colours the picture has, not a palette of all";
        } else {
            EXPECT_EQ(0u, dib.header().biClrUsed);
        }
        EXPECT_TRUE(Near(left, dib.pixel(10, 20), 6)) << Describe(dib.pixel(10, 20));
        EXPECT_TRUE(Near(right, dib.pixel(50, 20), 6)) << Describe(dib.pixel(50, 20));
        const quillom::PlacementAndMotion& at = quillom::engine.placement;
        Pump();
        EXPECT_TRUE(Near(left, FromXrgb(ScreenXrgb(at.posX + 10, at.posY + 20)), 6)) << "on the screen";
        EXPECT_TRUE(Near(right, FromXrgb(ScreenXrgb(at.posX + 50, at.posY + 20)), 6)) << "on the screen";
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, InkTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
