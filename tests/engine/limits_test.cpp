// The limits that keep hostile files from exhausting memory or time, each at
// its boundary.
#include "decode_pass_decoder.h"
#include "decode_pass_quantiser.h"
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/host.h"
#include "platform/memory.h"

namespace engine_test {
namespace {

using quillom::engine;
using namespace testing_support;

class LimitsTest : public EngineTest {
protected:
    void SetMemoryCap(std::uint64_t bytes) {
        platform::HostOptions options = platform::Options();
        options.memoryCap = bytes;
        platform::SetOptions(options);
    }
};

TEST_F(LimitsTest, TheDecodersMemoryIsHalfTheBlockCap) {
    Start(24);
    EXPECT_EQ(std::uint64_t(1) << 29, quillom::DecoderMemoryLimit());
    SetMemoryCap(1000);
    EXPECT_EQ(500u, quillom::DecoderMemoryLimit());
}

// A progressive 2048 × 2048 grayscale picture keeps 8 MiB of coefficients.
TEST_F(LimitsTest, AProgressivePictureLoadsOnlyWhenItsCoefficientsFit) {
    Start(24);
    JpegSpec desc;
    desc.colour = JpegColour::Gray;
    desc.progressive = true;
    desc.width = 2048;
    desc.height = 2048;
    desc.quality = 30;
    std::string path = WriteJpeg("p.jpg", desc);
    SetMemoryCap(15u << 20);
    EXPECT_EQ(0, Load(path));
    EXPECT_TRUE(calls().empty());
    SetMemoryCap(18u << 20);
    EXPECT_EQ(1, Load(path));
}

// 206 bytes that claim 30 000 × 30 000 progressive samples: 1.7 GB of
// coefficients.
TEST_F(LimitsTest, ATinyFileAskingForGigabytesFailsAtOnce) {
    Start(24);
    settings_.progressive = 1;
    JpegSpec desc;
    desc.colour = JpegColour::Gray;
    desc.progressive = true;
    desc.width = 8;
    desc.height = 8;
    std::string bytes = WithFrame(MakeJpeg(desc), 8, 30000, 30000);
    EXPECT_LT(bytes.size(), 400u);
    EXPECT_EQ(0, Load(WriteBytes("huge.jpg", bytes)));
    EXPECT_TRUE(calls().empty());
}

TEST_F(LimitsTest, APictureWhoseBlockExceedsFourGigabytesFailsBeforeDecoding) {
    Start(24);
    std::string bytes = WithFrame(MakeJpeg({}), 8, 65500, 65500);
    EXPECT_EQ(0, Load(WriteBytes("huge.jpg", bytes)));
    EXPECT_TRUE(calls().empty());
}

// The block of a picture is checked against the cap before the decoder
// starts; a picture that cannot have its block leaves the previous one whole.
TEST_F(LimitsTest, TheBlockCapIsCheckedExactlyAndKeepsThePreviousPicture) {
    const struct {
        JpegColour colour;
        std::uint64_t blockBytes;  // 100 × 100
    } cases[] = {{JpegColour::Rgb, 40 + 300 * 100}, {JpegColour::Gray, 40 + 1024 + 100 * 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour == JpegColour::Rgb ? "colour" : "gray");
        Start(24);
        JpegSpec small;
        small.width = 10;
        small.height = 10;
        std::string smallBytes = MakeJpeg(small);
        ASSERT_EQ(1, Load(WriteBytes("small.jpg", smallBytes)));
        JpegSpec desc;
        desc.colour = c.colour;
        desc.width = 100;
        desc.height = 100;
        std::string path = WriteJpeg("big.jpg", desc);

        SetMemoryCap(c.blockBytes - 1);
        EXPECT_EQ(0, Load(path));
        {
            DibView dib;
            EXPECT_EQ(10, dib.header().biWidth);
            EXPECT_EQ(dib.blockBytes(), engine.picture.bitsOffset + dib.header().biSizeImage);
            EXPECT_TRUE(ReferenceDecode(smallBytes, 1).rows == dib.rowsTopFirst());
        }
        SetMemoryCap(c.blockBytes);
        EXPECT_EQ(1, Load(path));
        DibView dib;
        EXPECT_EQ(c.blockBytes, dib.blockBytes());
        TearDown();
    }
}

// A four-component picture on the 256-colour screen is held whole by the
// pass's own quantiser, as libjpeg holds a three-component one: within the
// decoder's memory limit, half the block cap.
// A cap that lets the 1/4 pass have its block and stops the full-size (or
// half-size) one: the progressive load keeps the whole 1/4 picture and counts
// as loaded; a load in one pass, also one that first skips for size, still
// fails. On the 256-colour screen the picture is larger, so that the cap
// leaves the decoder's quantiser the memory it needs.
TEST_F(LimitsTest, ARefinementPassWithoutItsBlockKeepsTheWholePictureOfTheLastPass) {
    const struct {
        int depth;
        int width, height;
        INT16 box;  // less than half the picture: the full-size pass skips for size
        int progressive;
        std::uint64_t blockOfLastPass;
        WORD loaded;
    } cases[] = {
        {24, 400, 300, 400, 1, 40 + 1200 * 300, 1},         {24, 400, 300, 400, 0, 40 + 1200 * 300, 0},
        {24, 400, 300, 180, 1, 40 + 600 * 150, 1},          {24, 400, 300, 180, 0, 40 + 600 * 150, 0},
        {8, 1000, 750, 1000, 1, 40 + 1024 + 1000 * 750, 1}, {8, 1000, 750, 1000, 0, 40 + 1024 + 1000 * 750, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << "-bit screen, box " << c.box << ", Progressive "
                                        << c.progressive);
        Start(c.depth);
        JpegSpec desc;
        desc.width = c.width;
        desc.height = c.height;
        std::string path = WriteJpeg("p.jpg", desc);
        settings_.progressive = WORD(c.progressive);
        settings_.xMax = settings_.yMax = c.box;
        SetMemoryCap(c.blockOfLastPass - 1);
        EXPECT_EQ(c.loaded, Load(path));
        EXPECT_EQ(c.loaded, engine.flags.imageReady);
        {
            DibView dib;
            EXPECT_EQ(c.loaded ? c.width / 4 : 0, dib.header().biWidth);
        }
        TearDown();
    }
}

TEST_F(LimitsTest, TheInkQuantiserHoldsThePictureWithinTheDecodersLimit) {
    Start(8);
    JpegSpec desc;
    desc.colour = JpegColour::Cmyk;
    desc.width = 500;
    desc.height = 400;
    std::string path = WriteJpeg("ink.jpg", desc);
    const std::uint64_t held = quillom::QuantiserBytes(500, 400);
    SetMemoryCap(2 * held - 2);
    EXPECT_EQ(0, Load(path));
    EXPECT_TRUE(calls().empty());
    SetMemoryCap(2 * held + (4u << 20));  // and room for the decoder's own memory
    EXPECT_EQ(1, Load(path));
}

TEST_F(LimitsTest, APassFailsAfterAHundredScans) {
    Start(24);
    for (int scans : {100, 101}) {
        SCOPED_TRACE(std::to_string(scans) + " scans");
        JpegSpec desc;
        desc.colour = JpegColour::Gray;
        desc.scans = scans;
        EXPECT_EQ(scans <= 100 ? 1 : 0, Load(WriteJpeg("scans.jpg", desc)));
    }
}

TEST_F(LimitsTest, APassFailsAfterAThousandWarnings) {
    Start(24);
    std::string good = MakeJpeg({});
    for (int warnings : {1000, 1001}) {
        SCOPED_TRACE(std::to_string(warnings) + " warnings");
        EXPECT_EQ(warnings <= 1000 ? 1 : 0, Load(WriteBytes("w.jpg", WithStrayBytesBeforeComments(good, warnings))));
    }
}

}  // namespace
}  // namespace engine_test
