// Files whose data ends long before their last row: the picture holds for
// those rows exactly what the decoder gives (a plain decode of the same
// bytes), and a file that allows it is not decoded past its data.
#include "decode_pass_decoder.h"
#include "engine_fixture.h"
#include "engine_state.h"

namespace engine_test {
namespace {

using namespace testing_support;

// The first tenth of the file's entropy-coded data, and no end marker.
std::string CutAtATenth(const std::string& jpeg) {
    std::size_t data = ScanDataOffset(jpeg);
    return jpeg.substr(0, data + (jpeg.size() - data) / 10);
}

std::string Tall(JpegColour colour, bool progressive = false, bool arithmetic = false, int restartRows = 0) {
    JpegSpec desc;
    desc.width = 320;
    desc.height = 2400;
    desc.colour = colour;
    desc.progressive = progressive;
    desc.arithmetic = arithmetic;
    desc.restartRows = restartRows;
    desc.pixel = GradientPixel;
    return MakeJpeg(desc);
}

struct DataEndCase {
    const char* name;
    std::string bytes;
    // The rows after the data's end are copied, not decoded.
    bool copied;
};

// The rows the decoder produced in the load's last pass, and its scale.
JDIMENSION RowsDecoded() { return quillom::decoder.decompress.output_scanline; }
int LastScale() { return int(quillom::decoder.decompress.image_height / quillom::decoder.decompress.output_height); }

TEST_F(EngineTest, RowsAfterTheDataEndAreWhatTheDecoderGives) {
    Start(24);
    const DataEndCase cases[] = {
        {"125 bytes claiming 2000 x 1500", MinimalColourJpeg(2000, 1500), true},
        {"colour, cut", CutAtATenth(Tall(JpegColour::Rgb)), true},
        {"restart markers, cut", CutAtATenth(Tall(JpegColour::Rgb, false, false, 1)), true},
        {"arithmetic coding, cut", CutAtATenth(Tall(JpegColour::Rgb, false, true)), false},
        {"progressive, cut", CutAtATenth(Tall(JpegColour::Rgb, true)), false},
    };
    for (const DataEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1, Load(WriteBytes("cut.jpg", c.bytes)));
        DibView dib;
        ReferenceImage reference = ReferenceDecode(c.bytes, LastScale());
        EXPECT_EQ(reference.height, dib.header().biHeight);
        EXPECT_TRUE(reference.rows == dib.rowsTopFirst());
        JDIMENSION rows = JDIMENSION(dib.header().biHeight);
        if (c.copied) {
            EXPECT_LT(RowsDecoded(), rows / 2) << "rows decoded of " << rows;
        } else {
            EXPECT_EQ(RowsDecoded(), rows);
        }
    }
}

class QuantisedDataEndTest : public EngineDepthTest {};

// A grayscale picture is quantised on either screen, and the quantiser
// dithers the decoder's flat grey: the copies repeat the last row decoded,
// grey like it.
TEST_P(QuantisedDataEndTest, GrayRowsAfterTheDataEndAreGreyCopiesAndNotDecoded) {
    Start(GetParam());
    ASSERT_EQ(1, Load(WriteBytes("cut.jpg", CutAtATenth(Tall(JpegColour::Gray)))));
    DibView dib;
    int rows = int(dib.header().biHeight);
    int decoded = int(RowsDecoded());
    ASSERT_LT(decoded, rows / 2);
    const std::string last = dib.row(decoded - 1);
    for (int r = decoded; r < rows; ++r) ASSERT_EQ(last, dib.row(r)) << "row " << r;
    for (int x = 0; x < int(dib.header().biWidth); ++x)
        ASSERT_TRUE(Near(dib.pixel(x, rows - 1), Rgb{128, 128, 128}, 2)) << Describe(dib.pixel(x, rows - 1));
}

INSTANTIATE_TEST_SUITE_P(BothScreens, QuantisedDataEndTest, ::testing::Values(8, 24), DepthName);

TEST_F(EngineTest, AQuitWhileTheRowsAreCopiedStopsTheLoad) {
    Start(24);
    settings_.xMax = 2000;
    settings_.yMax = 1500;
    // The box fits the picture: one pass at full size, 58 bands of 26 rows.
    AskToQuitAfterCalls(30);
    ASSERT_EQ(1, Load(WriteBytes("claimed.jpg", MinimalColourJpeg(2000, 1500))));
    EXPECT_EQ(30u, calls().size());
    Pump();
    EXPECT_EQ(1, log_.closes);
}

}  // namespace
}  // namespace engine_test
