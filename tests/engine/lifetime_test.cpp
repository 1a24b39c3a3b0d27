// Start-up, clean-up and the small entry points of the engine.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "dib.h"
#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/memory.h"

namespace engine_test {
namespace {

using quillom::engine;

// Follows what the engine owns from start-up to clean-up: the DIB block, the memory context, the
// offscreen bitmap and its copy of the settings. The tests call the entry points directly, then
// look at the engine's global state and at the handles themselves. A handle is copied before the
// call that releases it, because the engine clears its own field; the copy then shows whether the
// object is really gone.
class StartupTest : public EngineDepthTest {};

TEST_P(StartupTest, StartupMakesTheZeroedBlockTheMemoryContextAndTheColourMode) {
    Start(GetParam());
    // The mode is a colour count on the palette screen but a bit depth on the true-colour one.
    EXPECT_EQ(GetParam() == 8 ? 256 : 24, engine.picture.colourMode);
    ASSERT_TRUE(engine.picture.dibHandle);
    // Room for a 40-byte header and a full colour table of 256 entries of 4 bytes: 40 + 1024 =
    // 1064.
    EXPECT_EQ(1064u, GlobalSize(engine.picture.dibHandle));
    DibView dib;
    // Both strings are built with an explicit length, as a C string would end at the first zero
    // byte.
    EXPECT_EQ(std::string(1064, '\0'), std::string(reinterpret_cast<const char*>(dib.block()), 1064));
    EXPECT_TRUE(engine.picture.memoryDC);
}

TEST_F(EngineTest, CleanupRightAfterStartupFreesTheBlockAndTheMemoryContext) {
    Start(24);
    HGLOBAL block = engine.picture.dibHandle;
    HDC memoryDC = engine.picture.memoryDC;
    EXPECT_EQ(0, DOCLEANUP(window_));
    EXPECT_EQ(0u, GlobalSize(block));
    EXPECT_FALSE(engine.picture.dibHandle);
    EXPECT_FALSE(engine.picture.offscreenBitmap);
    // Deleting the context a second time must fail, which proves that clean-up had already deleted
    // it.
    EXPECT_FALSE(DeleteDC(memoryDC));
}

TEST_F(EngineTest, CleanupAfterALoadReleasesEverythingTheEngineMade) {
    Start(24);
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", {})));
    HBITMAP offscreen = engine.picture.offscreenBitmap;
    // Without this check the last expectation could pass on a null handle, with no bitmap ever
    // made.
    ASSERT_TRUE(offscreen);
    DOCLEANUP(window_);
    EXPECT_FALSE(engine.picture.offscreenBitmap);
    EXPECT_FALSE(engine.runningPass.rowTableHandle);
    EXPECT_FALSE(DeleteObject(offscreen));
}

TEST_F(EngineTest, RequestToQuitOutsideALoadClosesAtOnce) {
    Start(24);
    EXPECT_EQ(1, REQUESTTOQUIT(window_));
    // With no load to interrupt, the request must not stay pending, or it could end a later load.
    EXPECT_EQ(0, engine.flags.quitRequested);
    EXPECT_EQ(0, ISIMAGELOADING());
}

TEST_F(EngineTest, TheEntryPointsWithFixedResults) {
    Start(24);
    EXPECT_EQ(1, READJPEGIMAGE(7));
    EXPECT_EQ(1, WEP(0));
}

TEST_F(EngineTest, ExitProcedureDeletesTheOffscreenCopy) {
    Start(24);
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", {})));
    HBITMAP offscreen = engine.picture.offscreenBitmap;
    // Called without DOCLEANUP first, so the exit procedure has to release the bitmap by itself.
    EXPECT_EQ(1, WEP(0));
    EXPECT_FALSE(engine.picture.offscreenBitmap);
    EXPECT_FALSE(DeleteObject(offscreen));
}

TEST_F(EngineTest, LoadCopiesTheSettingsAndKeepsNoPointerToThem) {
    Start(24);
    settings_.step = 7;
    settings_.moveType = kMoveParade;
    settings_.xMax = 320;
    settings_.yMax = 200;
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", {})));
    // Overwrites the whole record after the load. An engine still reading through the caller's
    // pointer would see 0xA5A5 in place of 7, 320 and 200.
    std::memset(static_cast<void*>(&settings_), 0xA5, sizeof settings_);
    EXPECT_EQ(7, engine.settings.step);
    EXPECT_EQ(kMoveParade, engine.settings.moveType);
    EXPECT_EQ(320, engine.settings.xMax);
    EXPECT_EQ(200, engine.settings.yMax);
    EXPECT_EQ(1, engine.flags.imageReady);
    EXPECT_EQ(0, engine.flags.busy);
}

TEST_F(EngineTest, ALoadThatFailsForgetsThePreviousImage) {
    Start(24);
    ASSERT_EQ(1, Load(WriteJpeg("a.jpg", {})));
    EXPECT_EQ(0, Load(WriteBytes("b.jpg", "not a picture")));
    EXPECT_EQ(0, engine.flags.imageReady);
    EXPECT_FALSE(engine.picture.offscreenBitmap);
    // The failed load drops the ready flag and the offscreen copy, yet a DIB block must still
    // exist.
    EXPECT_TRUE(engine.picture.dibHandle);
}

TEST_F(EngineTest, AMissingFileFailsAndLeavesTheScreenAlone) {
    Start(8);
    // Handles messages left from start-up first, so that a late repaint cannot change the sampled
    // pixel and be taken for the load's doing.
    Pump();
    std::uint32_t before = ScreenXrgb(10, 10);
    EXPECT_EQ(0, Load(dir_.file("missing.jpg")));
    EXPECT_EQ(before, ScreenXrgb(10, 10));
    EXPECT_TRUE(calls().empty());
}

TEST_F(EngineTest, ARecordMarkedWithItsExtensionGivesTheWholePathAndTheOptions) {
    Start(24);
    // A path of more than 300 bytes, which the record's field cannot hold.
    std::string folder = dir_.file(std::string(150, 'f'));
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    // The length is split over two nested folders because file systems commonly limit a single
    // name to 255 bytes.
    folder += "/" + std::string(150, 'g');
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const std::string path = testing_support::WriteJpeg(folder + "/a.jpg", {});
    ASSERT_GT(path.size(), 300u);
    // Static storage starts zeroed, so extension fields not set below are zero.
    static SaverSettingsWithExtension records;
    records.settings = settings_;
    std::strcpy(records.extension.imagePath, path.c_str());
    // Both options are the opposite of what the unmarked record yields (banner 1, orientation 0),
    // so each load shows which source was used.
    records.extension.banner = 0;
    records.extension.exifOrientation = 1;
    EXPECT_EQ(0, INITJPEG(window_, &records.settings)) << "unmarked, the record's empty path is opened";
    EXPECT_EQ(1, engine.settings.banner);
    EXPECT_EQ(0, engine.settings.exifOrientation);
    // The tag alone tells the engine that an extension follows the record. The pointer passed
    // stays the same, so the record must sit inside the combined struct whenever it is marked.
    std::memcpy(records.settings.extensionTag, kExtensionTag, sizeof kExtensionTag);
    EXPECT_EQ(1, INITJPEG(window_, &records.settings));
    EXPECT_EQ(path, std::string(engine.settings.imagePath));
    EXPECT_EQ(0, engine.settings.banner);
    EXPECT_EQ(1, engine.settings.exifOrientation);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, StartupTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
