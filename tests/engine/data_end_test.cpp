// Files whose data ends long before their last row: the picture holds for
// those rows exactly what the decoder gives (a plain decode of the same
// bytes), and a file that allows it is not decoded past its data.
#include <cstdio>

#include "decode_pass.h"
#include "decode_pass_decoder.h"
#include "decode_pass_quantiser.h"
#include "decode_workers.h"
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/memory.h"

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

// What each pass of a load left: its scale, the rows its decoder gave (for
// a picture the pass quantises itself, the rows its quantiser holds) and
// the DIB's width and colour table, top rows and every row.
struct PassSeen {
    INT16 scale;
    JDIMENSION rowsDecoded;
    LONG width;
    std::string colours;
    std::string rows;
};
std::vector<PassSeen> passesSeen;

void RecordPass(INT16 scale, WORD) {
    const jpeg_decompress_struct& d = quillom::decoder.decompress;
    JDIMENSION decoded = d.output_scanline;
    if (d.out_color_space == JCS_CMYK && quillom::engine.picture.colourMode == quillom::kColourMode256)
        decoded = quillom::QuantiserRowsHeld();
    DibView dib;
    std::string colours;
    for (DWORD i = 0; i < dib.header().biClrUsed; ++i) {
        Rgb c = dib.entry(int(i));
        colours += {char(c.blue), char(c.green), char(c.red)};
    }
    passesSeen.push_back({scale, decoded, dib.header().biWidth, colours, dib.rowsTopFirst()});
}

class EarlyDataEndTest : public EngineDepthTest {
protected:
    void SetUp() override {
        passesSeen.clear();
        quillom::passEnded = RecordPass;
    }
    void TearDown() override {
        quillom::passEnded = nullptr;
        EngineDepthTest::TearDown();
    }
};

// A real picture of 64 x 64 under a frame that claims 2000 x 1500: its data
// fills the first MCUs of the top row, every other block is the decoder's.
std::string Claimed(JpegColour colour) {
    JpegSpec desc;
    desc.colour = colour;
    desc.width = 64;
    desc.height = 64;
    desc.pixel = GradientPixel;
    desc.ink = [](int x, int y) { return Ink{std::uint8_t(4 * x), std::uint8_t(4 * y), 40, 20}; };
    return WithFrame(MakeJpeg(desc), 8, 2000, 1500);
}

// 2000 x 1500 in 640 x 480: 1/8 at 250 x 188; 1/4 at 500 x 375; full size
// skipped for size; half size at 1000 x 750.
constexpr LONG kEighthWidth = 250;

// A file whose data can fill no more than the top of its picture: the
// progressive load keeps its 1/8 picture for the later passes, which decode
// nothing (nor do the workers decoding ahead); the load in one pass decodes
// only the top of its one picture, also where it is quantised (libjpeg's
// two-pass quantiser would decode every row first). The rows below the
// data's end repeat a row of the decoder's flat grey (or, for ink, the
// last row mapped).
TEST_P(EarlyDataEndTest, ALaterPassKeepsTheFirstPictureAndNoPassDecodesPastTheData) {
    const struct {
        const char* name;
        std::string bytes;
        bool grey;
    } cases[] = {
        {"125 bytes", MinimalColourJpeg(2000, 1500), true},
        {"colour", Claimed(JpegColour::Rgb), true},
        {"grayscale", Claimed(JpegColour::Gray), true},
        {"ink", Claimed(JpegColour::Cmyk), false},
    };
    for (const auto& c : cases) {
        for (int progressive : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << (progressive ? ", progressive" : ", in one pass"));
            Start(GetParam());
            SetUp();
            settings_.progressive = WORD(progressive);
            std::uint64_t taken = quillom::PassesTakenFromWorkers();
            ASSERT_EQ(1, Load(WriteBytes("early.jpg", c.bytes)));
            EXPECT_EQ(taken, quillom::PassesTakenFromWorkers());
            ASSERT_FALSE(passesSeen.empty());
            const PassSeen& first = passesSeen[progressive ? 0 : passesSeen.size() - 1];
            EXPECT_LT(first.rowsDecoded, JDIMENSION(first.rows.size() / first.width / 4)) << "of its rows";
            for (std::size_t i = 1; progressive && i < passesSeen.size(); ++i) {
                SCOPED_TRACE("pass at 1/" + std::to_string(passesSeen[i].scale));
                EXPECT_EQ(kEighthWidth, passesSeen[i].width);
                EXPECT_TRUE(passesSeen[i].rows == first.rows);
            }
            DibView dib;
            const int rows = int(dib.header().biHeight);
            const std::string last = dib.row(rows - 1);
            for (int r = int(first.rowsDecoded); r < rows; ++r) ASSERT_EQ(last, dib.row(r)) << "row " << r;
            for (int x = 0; c.grey && x < int(dib.header().biWidth); ++x) {
                // The 256-colour screen's colour cube dithers the grey
                // between levels 51 apart.
                ASSERT_TRUE(Near(dib.pixel(x, rows - 1), Rgb{128, 128, 128}, GetParam() == 8 ? 26 : 2))
                    << Describe(dib.pixel(x, rows - 1));
            }
            TearDown();
        }
    }
}

// Files whose size does not bound their data, whose decoder meets the end
// of the data near the top: a progressive file cut in its first scan (no
// later scan can give the rows below anything), and a baseline file with
// bytes after its end. The pass that meets the end tells the later passes,
// which keep its picture.
TEST_P(EarlyDataEndTest, ALaterPassKeepsThePictureOfAPassThatMetTheDataEndNearTheTop) {
    JpegSpec small;
    small.progressive = true;
    small.pixel = GradientPixel;
    const std::string progressive = MakeJpeg(small);
    const std::size_t firstScan = ScanDataOffset(progressive);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"progressive, cut in its first scan", WithFrame(progressive.substr(0, firstScan + 20), 8, 2000, 3000)},
        {"baseline, bytes after its end", MinimalColourJpeg(2000, 3000) + std::string(200000, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(GetParam());
        SetUp();
        settings_.progressive = 1;
        std::uint64_t taken = quillom::PassesTakenFromWorkers();
        ASSERT_EQ(1, Load(WriteBytes("early.jpg", c.bytes)));
        EXPECT_EQ(taken, quillom::PassesTakenFromWorkers());
        ASSERT_GE(passesSeen.size(), 3u);
        for (std::size_t i = 1; i < passesSeen.size(); ++i) {
            SCOPED_TRACE("pass at 1/" + std::to_string(passesSeen[i].scale));
            EXPECT_EQ(kEighthWidth, passesSeen[i].width);
            EXPECT_TRUE(passesSeen[i].rows == passesSeen[0].rows);
        }
        TearDown();
    }
}

// A truncated photograph whose data still reaches far down its picture is
// shown as it always was: every pass of the progressive load runs, and each
// pass's picture is what libjpeg gives for its scale, through its two-pass
// quantiser on the 256-colour screen.
TEST_P(EarlyDataEndTest, ATruncatedPhotographShowsEveryPassAsTheDecoderGivesIt) {
    std::vector<std::pair<std::string, std::string>> photographs = {{"gradient", Tall(JpegColour::Rgb)}};
    if (FILE* file = std::fopen("/usr/share/backgrounds/mate/nature/Storm.jpg", "rb")) {
        std::string bytes;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
        photographs.push_back({"photograph", bytes});
    }
    for (const auto& [name, whole] : photographs) {
        // A twentieth of the photograph's data.
        std::size_t data = ScanDataOffset(whole);
        const std::string cut = whole.substr(0, data + (whole.size() - data) / 20);
        SCOPED_TRACE(name);
        Start(GetParam());
        SetUp();
        settings_.progressive = 1;
        ASSERT_EQ(1, Load(WriteBytes("cut.jpg", cut)));
        ASSERT_GE(passesSeen.size(), 3u);
        LONG width = 0;
        for (const PassSeen& p : passesSeen) {
            SCOPED_TRACE("pass at 1/" + std::to_string(p.scale));
            if (p.width == width) continue;  // skipped for size
            width = p.width;
            ReferenceImage reference = ReferenceDecode(cut, p.scale, GetParam() == 8);
            EXPECT_EQ(reference.width, p.width);
            EXPECT_TRUE(reference.rows == p.rows);
            EXPECT_TRUE(reference.colours == p.colours);
        }
        EXPECT_EQ(width, passesSeen.back().width);
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, EarlyDataEndTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
