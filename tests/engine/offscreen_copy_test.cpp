// The off-screen copy the motion code moves holds the whole shown picture,
// also the parts that lay past the client area when the copy was taken.
#include <algorithm>
#include <sstream>

#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/host.h"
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

// A progressive load whose later passes keep the 1/8 preview moves the
// preview whole, also when no repaint follows the load (a picture of the
// rotation after the first): where the cap leaves the later passes no block
// (on the true-colour screen; on the 256-colour one the decoder's quantiser
// needs more than such a cap leaves), and for a file whose data ends early.
TEST_P(OffscreenCopyTest, APreviewKeptByTheLaterPassesMovesWhole) {
    JpegSpec desc;
    desc.width = 1280;
    desc.height = 960;
    desc.pixel = LightPixel;
    JpegSpec corner = desc;
    corner.width = corner.height = 64;
    const struct {
        const char* name;
        std::string bytes;
        std::uint64_t memoryCap;  // 0: as it is
    } cases[] = {
        {"no block for the 1/4 picture", MakeJpeg(desc), 40 + 3 * 160 * 120 + 4096},
        {"the data ends early", WithFrame(MakeJpeg(corner), 8, 1280, 9600), 0},
    };
    for (const auto& c : cases) {
        if (c.memoryCap != 0 && GetParam() == 8) continue;
        SCOPED_TRACE(c.name);
        Start(GetParam());
        std::string path = WriteBytes("p.jpg", c.bytes);
        if (c.memoryCap != 0) {
            platform::HostOptions options = platform::Options();
            options.memoryCap = c.memoryCap;
            platform::SetOptions(options);
        }
        settings_.progressive = 1;
        settings_.step = 3;
        ASSERT_EQ(1, Load(path));
        {
            DibView dib;
            ASSERT_EQ(160, dib.header().biWidth);
        }
        for (int i = 0; i < 20; ++i) MOVETHEWINDOW(window_);
        EXPECT_EQ("", FirstDifferenceOnScreen());
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, OffscreenCopyTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
