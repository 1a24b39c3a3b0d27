// Broken, hostile and extreme files: each load ends with 0 or with the right
// picture, on both screens, and the next good load works.
#include "engine_fixture.h"
#include "engine_state.h"

namespace engine_test {
namespace {

using quillom::engine;
using namespace testing_support;

// Feeds damaged, oversized and unusual files to a running engine, and after each one a plain 48 x
// 40 picture that has to load. Small helpers edit the bytes of a valid JPEG, a table pairs the
// results with the answer the load must give, and a single parameterised test walks that table.
// The engine is started once per screen depth, so whatever one case leaves behind meets the next
// load.
struct HostileCase {
    std::string name;
    std::string bytes;
    // 1: a right picture, compared with a plain decode on the true-colour screen.
    WORD result;
};

std::string Good(int width = 64, int height = 48) {
    JpegSpec desc;
    desc.width = width;
    desc.height = height;
    return MakeJpeg(desc);
}

// Both offsets are looked up before either byte changes: once the first marker reads D1, a search
// for D1 would stop there. The offsets point at the FF byte, so the marker's code is one further
// on.
std::string WithRestartMarkersSwapped(std::string jpeg) {
    std::size_t first = FindMarker(jpeg, 0xD0, ScanDataOffset(jpeg));
    std::size_t second = FindMarker(jpeg, 0xD1, ScanDataOffset(jpeg));
    jpeg[first + 1] = static_cast<char>(0xD1);
    jpeg[second + 1] = static_cast<char>(0xD0);
    return jpeg;
}

// Changes 14 bytes, at offsets 20, 23 and so on to 59 of the scan data, so the file must reach at
// least 60 bytes past its start. XOR with a non-zero mask alters each byte it touches.
std::string WithCorruptData(std::string jpeg) {
    std::size_t data = ScanDataOffset(jpeg);
    for (std::size_t i = data + 20; i < data + 60; i += 3) jpeg[i] = static_cast<char>(0x5A ^ jpeg[i]);
    return jpeg;
}

std::vector<HostileCase> Cases() {
    std::string good = Good();
    JpegSpec restarts;
    restarts.restartRows = 1;
    JpegSpec arithmetic;
    arithmetic.arithmetic = true;
    JpegSpec manyScans;
    manyScans.colour = JpegColour::Gray;
    // One more than the 100 scans a pass accepts.
    manyScans.scans = 101;
    // The widths straddle a row size of 32767 bytes, the signed 16-bit maximum. At 24 bits, 10921
    // pixels take 32763 bytes, padded to 32764, but 10922 pad to 32768; at 8 bits the same step
    // lies between 32764 and 32765.
    return {
        {"empty", "", 0},
        {"SOI alone", "\xFF\xD8", 0},
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 0},
        {"text", "This is not a picture.\n", 0},
        {"garbage before SOI", "garbage" + good, 0},
        {"garbage after EOI", good + "garbage", 1},
        {"cut inside a table", good.substr(0, FindMarker(good, 0xDB) + 20), 0},
        {"cut after the scan header", good.substr(0, ScanDataOffset(good) + 4), 1},
        {"cut half-way", good.substr(0, good.size() / 2), 1},
        {"0 x 8", WithFrame(good, 8, 0, 8), 0},
        {"65535 x 65535", WithFrame(good, 8, 65535, 65535), 0},
        {"200 components", WithComponentCount(good, 200), 0},
        {"12-bit", WithFrame(good, 12, 64, 48), 0},
        {"16-bit", WithFrame(good, 16, 64, 48), 0},
        {"arithmetic coding", MakeJpeg(arithmetic), 1},
        {"restart markers out of order", WithRestartMarkersSwapped(MakeJpeg(restarts)), 1},
        {"corrupt entropy data", WithCorruptData(good), 1},
        {"101 scans", MakeJpeg(manyScans), 0},
        {"1 x 20000", Good(1, 20000), 1},
        {"20000 x 1", Good(20000, 1), 1},
        {"10921 wide", Good(10921, 2), 1},
        {"10922 wide", Good(10922, 2), 1},
        {"32764 wide", Good(32764, 2), 1},
        {"32765 wide", Good(32765, 2), 1},
        {"40000 wide", Good(40000, 2), 1},
        {"16383 high", Good(2, 16383), 1},
        {"16384 high", Good(2, 16384), 1},
        {"40000 high", Good(2, 40000), 1},
    };
}

class HostileTest : public EngineDepthTest {};

TEST_P(HostileTest, EndsWithNothingOrTheRightPictureAndTheNextLoadWorks) {
    Start(GetParam());
    std::string next = Good(48, 40);
    std::string nextPath = WriteBytes("next.jpg", next);
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result, Load(WriteBytes("hostile.jpg", c.bytes)));
        EXPECT_EQ(c.result, engine.flags.imageReady);
        if (c.result == 1) {
            ReferenceImage reference = ReferenceDecode(c.bytes, 1);
            // Scoped to this block, so that its lock is released before the next load replaces the
            // picture.
            DibView dib;
            EXPECT_EQ(reference.width, dib.header().biWidth);
            EXPECT_EQ(reference.height, dib.header().biHeight);
            // On the 256-colour screen the rows hold palette indices, which cannot be compared
            // with the reference's colour bytes.
            if (GetParam() == 24) {
                EXPECT_TRUE(reference.rows == dib.rowsTopFirst());
            }
            EXPECT_EQ(dib.blockBytes(), engine.picture.bitsOffset + dib.header().biSizeImage);
        }
        Pump();
        ASSERT_EQ(1, Load(nextPath));
        DibView dib;
        EXPECT_EQ(48, dib.header().biWidth);
        if (GetParam() == 24) {
            EXPECT_TRUE(ReferenceDecode(next, 1).rows == dib.rowsTopFirst());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, HostileTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
