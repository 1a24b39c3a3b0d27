// The stop protocol: a close request that arrives through the load's own
// message pump stops the load, which then posts WM_CLOSE once.
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using quillom::engine;
using testing_support::JpegSpec;

class QuitTest : public EngineTest {
protected:
    std::string Picture(int width, int height, bool progressive = false,
                        testing_support::JpegColour colour = testing_support::JpegColour::Rgb) {
        JpegSpec desc;
        desc.width = width;
        desc.height = height;
        desc.progressive = progressive;
        desc.colour = colour;
        return WriteJpeg("q.jpg", desc);
    }

    // After the load, the saver's loop gets the posted WM_CLOSE.
    void ExpectOneCloseAfterTheLoad() {
        EXPECT_EQ(0, log_.closes);
        Pump();
        EXPECT_EQ(1, log_.closes);
        EXPECT_EQ(1, REQUESTTOQUIT(window_));
    }
};

TEST_F(QuitTest, DuringTheRowsLeavesThePaintedBandsAndRunsNoFurtherPass) {
    Start(24);
    settings_.progressive = 1;
    std::string path = Picture(640, 480);
    AskToQuitAfterCalls(5);  // the 1/8 pass in three bands, then two at 1/4
    EXPECT_EQ(1, Load(path));
    EXPECT_EQ((std::vector<WORD>{0}), log_.quitAnswers);
    EXPECT_EQ((std::vector<WORD>{1}), log_.loadingAnswers);
    EXPECT_EQ(1, engine.flags.quitRequested);
    EXPECT_EQ(5u, calls().size());
    DibView dib;
    EXPECT_EQ(160, dib.header().biWidth);
    EXPECT_NE(0u, ScreenXrgb(engine.placement.posX + 10, engine.placement.posY + 10));
    ExpectOneCloseAfterTheLoad();
    EXPECT_EQ(1, engine.flags.quitRequested);
}

TEST_F(QuitTest, DuringThePreviewStopsTheLoadBeforeAnyPaint) {
    Start(24);
    settings_.progressive = 1;
    std::string path = Picture(640, 480, true);
    PostMessage(window_, kAskToQuit, 0, 0);
    EXPECT_EQ(1, Load(path));
    EXPECT_EQ((std::vector<WORD>{0}), log_.quitAnswers);
    EXPECT_TRUE(calls().empty());
    ExpectOneCloseAfterTheLoad();
}

// libjpeg's pre-pass for three components, the pass's own for four.
TEST_F(QuitTest, DuringTheQuantiserPrePassStopsItAndLeavesTheBlockAlone) {
    for (auto colour : {testing_support::JpegColour::Rgb, testing_support::JpegColour::Cmyk}) {
        SCOPED_TRACE(colour == testing_support::JpegColour::Rgb ? "RGB" : "CMYK");
        Start(8);
        std::string path = Picture(640, 480, false, colour);
        PostMessage(window_, kAskToQuit, 0, 0);
        EXPECT_EQ(1, Load(path));
        EXPECT_TRUE(calls().empty());
        {
            DibView dib;
            EXPECT_EQ(1064u, dib.blockBytes());
            EXPECT_EQ(0, dib.header().biWidth);
        }
        ExpectOneCloseAfterTheLoad();
        TearDown();
    }
}

TEST_F(QuitTest, DeletesThePalettesMadeSoFar) {
    Start(8);
    settings_.progressive = 1;
    std::string path = Picture(640, 480);
    AskToQuitAfterCalls(3);  // the whole 1/8 preview, then two bands at 1/4
    EXPECT_EQ(1, Load(path));
    ASSERT_TRUE(engine.picture.paletteByScale[8]);
    ASSERT_TRUE(engine.picture.paletteByScale[4]);
    EXPECT_FALSE(engine.picture.paletteByScale[1]);
    EXPECT_FALSE(DeleteObject(engine.picture.paletteByScale[8]));
    EXPECT_FALSE(DeleteObject(engine.picture.paletteByScale[4]));
    ExpectOneCloseAfterTheLoad();
}

// What the block grows by is zeroed before the rows arrive: rows that a quit
// left undecoded hold no stale bytes.
TEST_F(QuitTest, RowsLeftUndecodedInTheGrownBlockAreZero) {
    Start(24, 1600, 1200);
    ASSERT_EQ(1, Load(Picture(64, 48)));
    std::string large = Picture(1600, 1200);
    ClearCalls();
    AskToQuitAfterCalls(1);
    EXPECT_EQ(1, Load(large));
    DibView dib;
    ASSERT_EQ(1600, dib.header().biWidth);
    EXPECT_NE(std::string(4800, '\0'), dib.row(0));
    for (int row : {100, 600, 1190}) EXPECT_EQ(std::string(4800, '\0'), dib.row(row)) << "row " << row;
}

// The block's growth is zeroed in slices with the queue pumped between
// them: a request seen there stops the fill, and the block keeps the
// previous picture with its header.
TEST_F(QuitTest, DuringTheZeroFillStopsItAndKeepsThePreviousPicture) {
    Start(24, 1600, 1200);
    ASSERT_EQ(1, Load(Picture(64, 48)));
    std::string before;
    {
        DibView dib;
        before = dib.rowsTopFirst();
    }
    std::string large = Picture(1600, 1200);
    ClearCalls();
    PostMessage(window_, kAskToQuit, 0, 0);
    EXPECT_EQ(1, Load(large));
    EXPECT_TRUE(calls().empty());
    DibView dib;
    EXPECT_EQ(64, dib.header().biWidth);
    EXPECT_EQ(48, dib.header().biHeight);
    EXPECT_EQ(before, dib.rowsTopFirst());
    ExpectOneCloseAfterTheLoad();
}

// On a 256-colour screen the picture is painted whole at the end of the pass,
// through the pump: a request that arrives then still gets its one close.
TEST_F(QuitTest, AfterTheLastRowStillPostsOneClose) {
    Start(8);
    std::string path = Picture(64, 48);
    AskToQuitAfterCalls(1);
    EXPECT_EQ(1, Load(path));
    EXPECT_EQ((std::vector<WORD>{0}), log_.quitAnswers);
    EXPECT_EQ(1u, calls().size());
    EXPECT_EQ(1, engine.flags.imageReady);
    ExpectOneCloseAfterTheLoad();
}

}  // namespace
}  // namespace engine_test
