// The off-screen copy the motion code moves holds the whole shown picture,
// also the parts that lay past the client area when the copy was taken.
#include <algorithm>
#include <sstream>

#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using quillom::engine;
using namespace testing_support;

// No dark pixel, so that a black row shows at any depth.
Rgb LightPixel(int x, int y) {
    return {std::uint8_t(80 + (x * 5) % 170), std::uint8_t(80 + (y * 3) % 170), std::uint8_t(80 + ((x + y) * 7) % 170)};
}

class OffscreenCopyTest : public EngineDepthTest {
protected:
    void LoadPicture(int width, int height, int progressive) {
        JpegSpec desc;
        desc.width = width;
        desc.height = height;
        desc.pixel = LightPixel;
        settings_.progressive = WORD(progressive);
        ASSERT_EQ(1, Load(WriteJpeg("p.jpg", desc)));
        RepaintAsTheSaverDoes();
    }

    void RepaintAsTheSaverDoes() {
        ValidateRect(window_, nullptr);
        InvalidateRect(window_, nullptr, FALSE);
        Pump();
    }

    // "" when every pixel of the picture's place that lies on the screen
    // shows the DIB stretched to the shown size, else the first that does not.
    std::string FirstDifferenceOnScreen() const {
        const quillom::PlacementAndMotion& p = engine.placement;
        const int tolerance = GetParam() == 8 ? 48 : 0;
        DibView dib;
        const int dibWidth = dib.header().biWidth, dibHeight = dib.header().biHeight;
        for (int y = std::max(0, -int(p.posY)); y < p.shownHeight && p.posY + y < kScreenHeight; ++y) {
            const int sy = int((2LL * y + 1) * dibHeight / (2LL * p.shownHeight));
            for (int x = std::max(0, -int(p.posX)); x < p.shownWidth && p.posX + x < kScreenWidth; ++x) {
                const int sx = int((2LL * x + 1) * dibWidth / (2LL * p.shownWidth));
                const Rgb want = dib.pixel(sx, sy);
                const Rgb shown = FromXrgb(ScreenXrgb(p.posX + x, p.posY + y));
                if (Near(want, shown, tolerance)) continue;
                std::ostringstream out;
                out << "picture row " << y << ", column " << x << " (screen " << p.posX + x << ", " << p.posY + y
                    << ") shows " << Describe(shown) << " for " << Describe(want);
                return out.str();
            }
        }
        return "";
    }
};

// 300 × 230 stretched into 640 × 480 is shown 640 × 490: ten rows lie off
// the screen wherever it is placed.
TEST_P(OffscreenCopyTest, AStretchedPictureTallerThanTheScreenMovesWhole) {
    for (int progressive : {0, 1}) {
        SCOPED_TRACE(progressive ? "progressive" : "in one pass");
        Start(GetParam());
        settings_.stretchToMax = 1;
        settings_.step = 3;
        LoadPicture(300, 230, progressive);
        ASSERT_EQ(640, engine.placement.shownWidth);
        ASSERT_EQ(490, engine.placement.shownHeight);
        for (int i = 0; i < 50; ++i) MOVETHEWINDOW(window_);
        EXPECT_EQ("", FirstDifferenceOnScreen());
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, OffscreenCopyTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
