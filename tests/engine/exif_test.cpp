// Photographs taken turned: with "Exif Orientation" each of the eight EXIF
// orientations is shown upright, at the size the fit rule gives for the
// turned picture, on both screens; without it, as stored. The EXIF reader
// takes only what its segment holds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine_fixture.h"
#include "engine_state.h"
#include "exif_orientation.h"
#include "jpeg_fixtures.h"

namespace engine_test {
namespace {

using quillom::engine;
using testing_support::Rgb;

// The stored picture: four quadrants of their own colours.
const Rgb kTopLeft{230, 20, 20}, kTopRight{20, 200, 20}, kBottomLeft{20, 20, 230}, kBottomRight{230, 230, 20};
constexpr int kStoredWidth = 800, kStoredHeight = 400;

Rgb StoredPixel(int x, int y) {
    bool right = x >= kStoredWidth / 2, bottom = y >= kStoredHeight / 2;
    return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
}

// Where the stored top-left and top-right quadrants show upright, as the
// EXIF standard describes each orientation ("row 0 is the visual ...").
struct Upright {
    int orientation;
    const char* topLeftShowsAt;
    const char* topRightShowsAt;
};

const Upright kOrientations[] = {
    {1, "top left", "top right"},       {2, "top right", "top left"},   {3, "bottom right", "bottom left"},
    {4, "bottom left", "bottom right"}, {5, "top left", "bottom left"}, {6, "top right", "bottom right"},
    {7, "bottom right", "top right"},   {8, "bottom left", "top left"},
};

// The quadrant colour that shows at a corner.
Rgb At(const std::string& corner, const Upright& u) {
    if (corner == u.topLeftShowsAt) return kTopLeft;
    if (corner == u.topRightShowsAt) return kTopRight;
    // The other two follow: the opposite corners of those two.
    auto opposite = [](const std::string& c) {
        std::string vertical = c.substr(0, c.find(' ')) == "top" ? "bottom" : "top";
        std::string horizontal = c.substr(c.find(' ') + 1) == "left" ? "right" : "left";
        return vertical + " " + horizontal;
    };
    if (corner == opposite(u.topLeftShowsAt)) return kBottomRight;
    return kBottomLeft;
}

class ExifTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<int, Upright>> {};

TEST_P(ExifTest, EachOrientationShowsUprightAtTheTurnedFit) {
    const auto [depth, upright] = GetParam();
    Start(depth);
    testing_support::JpegSpec desc;
    desc.width = kStoredWidth;
    desc.height = kStoredHeight;
    desc.pixel = StoredPixel;
    const std::string path =
        WriteBytes("turned.jpg", testing_support::WithExifOrientation(testing_support::MakeJpeg(desc),
                                                                      upright.orientation, upright.orientation % 2));
    static SaverSettingsWithExtension records;
    records.settings = settings_;
    std::memcpy(records.settings.extensionTag, kExtensionTag, sizeof kExtensionTag);
    std::strcpy(records.extension.imagePath, path.c_str());
    records.extension.banner = 1;
    records.extension.exifOrientation = 1;
    ASSERT_EQ(1, INITJPEG(window_, &records.settings));
    Pump();

    // The fit rule for the 640 x 480 box: 800 x 400 shrinks to 640 x 320,
    // turned (400 x 800) to 240 x 480.
    const bool swapped = upright.orientation >= 5;
    EXPECT_EQ(swapped ? 240 : 640, engine.placement.shownWidth);
    EXPECT_EQ(swapped ? 480 : 320, engine.placement.shownHeight);
    DibView dib;
    EXPECT_EQ(swapped ? kStoredHeight : kStoredWidth, dib.header().biWidth);
    EXPECT_EQ(swapped ? kStoredWidth : kStoredHeight, dib.header().biHeight);
    const int w = engine.placement.shownWidth, h = engine.placement.shownHeight;
    const int x = engine.placement.posX, y = engine.placement.posY;
    const struct {
        const char* corner;
        int x, y;
    } corners[] = {{"top left", x + w / 4, y + h / 4},
                   {"top right", x + 3 * w / 4, y + h / 4},
                   {"bottom left", x + w / 4, y + 3 * h / 4},
                   {"bottom right", x + 3 * w / 4, y + 3 * h / 4}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.corner);
        EXPECT_TRUE(Near(At(c.corner, upright), FromXrgb(ScreenXrgb(c.x, c.y)), 60))
            << Describe(FromXrgb(ScreenXrgb(c.x, c.y)));
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Upright>>& info) {
    return "Depth" + std::to_string(std::get<0>(info.param)) + "Orientation" +
           std::to_string(std::get<1>(info.param).orientation);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ExifTest,
                         ::testing::Combine(::testing::Values(8, 24), ::testing::ValuesIn(kOrientations)), CaseName);

TEST_F(EngineTest, WithoutTheOptionATurnedPhotographShowsAsStored) {
    Start(24);
    testing_support::JpegSpec desc;
    desc.width = kStoredWidth;
    desc.height = kStoredHeight;
    desc.pixel = StoredPixel;
    ASSERT_EQ(1,
              Load(WriteBytes("turned.jpg", testing_support::WithExifOrientation(testing_support::MakeJpeg(desc), 6))));
    EXPECT_EQ(640, engine.placement.shownWidth);
    EXPECT_EQ(320, engine.placement.shownHeight);
}

TEST(ExifOrientationTest, TakesOnlyWhatTheSegmentHolds) {
    const std::string good = testing_support::WithExifOrientation(std::string("\xFF\xD8", 2), 6).substr(6);
    auto orientation = [](const std::string& data) {
        return quillom::ExifOrientation(reinterpret_cast<const BYTE*>(data.data()), data.size());
    };
    EXPECT_EQ(6, orientation(good));
    EXPECT_EQ(6, orientation(testing_support::WithExifOrientation(std::string("\xFF\xD8", 2), 6, false).substr(6)));
    // Cut anywhere before the end of the orientation's value, nothing is read.
    const std::size_t valueEnd = 6 + 8 + 2 + 10;
    for (std::size_t cut = 0; cut < valueEnd; ++cut) EXPECT_EQ(1, orientation(good.substr(0, cut))) << cut;
    EXPECT_EQ(6, orientation(good.substr(0, valueEnd)));
    EXPECT_EQ(1, orientation(testing_support::WithExifOrientation(std::string("\xFF\xD8", 2), 9).substr(6)));
    EXPECT_EQ(1, orientation(testing_support::WithExifOrientation(std::string("\xFF\xD8", 2), 0).substr(6)));
    std::string farDirectory = good;
    farDirectory[10] = '\xFF';  // the directory's offset past the end
    EXPECT_EQ(1, orientation(farDirectory));
    std::string notExif = good;
    notExif[0] = 'X';
    EXPECT_EQ(1, orientation(notExif));
}

}  // namespace
}  // namespace engine_test
