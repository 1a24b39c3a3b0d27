// Progressive loads whose later passes decode on worker threads, or in
// order and sharing one decode of the file's coefficients, show what the
// same loads show with every pass decoding the file itself in order on the
// program's thread: every pass's DIB, the screen after every pass, the
// StretchDIBits calls and the closes posted, for photographs of every kind
// on both screens, with no worker, one and two.
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "decode_job.h"
#include "decode_job_share.h"
#include "decode_pass.h"
#include "decode_workers.h"
#include "engine_fixture.h"
#include "engine_state.h"
#include "pass_coefficients.h"
#include "platform/host_screen.h"
#include "platform/memory.h"

namespace engine_test {
namespace {

using namespace testing_support;

// Loads each photograph once with no workers, then again with one and with two, and compares
// everything the loads recorded. A hook that the engine calls as a pass ends appends a snapshot of
// the DIB block and the screen to a shared list, which the fixture empties before a load and moves
// into that load's result afterwards. The run without workers is the reference, so no expected
// pixels are stored. A separate counter shows that workers really supplied rows, since equal
// pictures alone would not prove it.
struct PassRecord {
    INT16 scale = 0;
    WORD result = 0;
    std::string dib;
    std::vector<std::uint32_t> screen;
};

// Shared with the fixture because the hook's arguments are only the scale and the result.
std::vector<PassRecord> records;

void RecordPass(INT16 scale, WORD result) {
    PassRecord record{scale, result, {}, {}};
    HGLOBAL block = quillom::engine.picture.dibHandle;
    // If the block cannot be locked, the record keeps an empty DIB.
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // The whole block is copied, so the header and colour table are compared along with the
        // rows.
        record.dib.assign(bytes, GlobalSize(block));
        GlobalUnlock(block);
    }
    record.screen.resize(std::size_t(platform::ScreenWidth()) * platform::ScreenHeight());
    // The second argument is the row pitch in bytes, four for each pixel.
    platform::CopyScreenXrgb(record.screen.data(), std::size_t(platform::ScreenWidth()) * 4);
    records.push_back(std::move(record));
}

// What one load showed.
struct LoadRecord {
    WORD result = 0;
    std::vector<PassRecord> passes;
    std::vector<std::uint32_t> finalScreen;
    std::string calls;
    int closes = 0;
};

// One line of text for each call, so that a mismatch can be read in the test output. The palette
// handle is left out of the line.
std::string CallsText(const std::vector<StretchCall>& calls) {
    std::string text;
    for (const StretchCall& c : calls) {
        char line[160];
        std::snprintf(line, sizeof line, "%d,%d %dx%d <- %d,%d %dx%d of %ldx%ld/%u\n", c.x, c.y, c.width, c.height,
                      c.srcX, c.srcY, c.srcWidth, c.srcHeight, long(c.dibWidth), long(c.dibHeight), c.bitCount);
        text += line;
    }
    return text;
}

struct Photograph {
    const char* name;
    std::string bytes;
    // After this many StretchDIBits calls the window asks to quit (0: never).
    int quitAfterCalls = 0;
    // The engine's own quantiser runs on the program's thread.
    bool inOrderOn8Bits = false;
    // Two or more later passes decode a multi-scan file: one decode of its
    // coefficients serves them all.
    bool sharesCoefficients = false;
};

std::string Synthetic(int width, int height, JpegColour colour, bool progressive, int restartRows = 0,
                      bool arithmetic = false) {
    JpegSpec picture;
    picture.restartRows = restartRows;
    picture.arithmetic = arithmetic;
    picture.width = width;
    picture.height = height;
    picture.colour = colour;
    picture.progressive = progressive;
    picture.pixel = GradientPixel;
    picture.ink = [](int x, int y) {
        return Ink{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), std::uint8_t(x * y / 64)};
    };
    return MakeJpeg(picture);
}

// A file that cannot be opened gives an empty string, which Photographs() takes as a reason to
// leave it out.
std::string FileBytes(const char* path) {
    std::string bytes;
    if (FILE* file = std::fopen(path, "rb")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

std::vector<Photograph> Photographs() {
    std::string tall = Synthetic(320, 2400, JpegColour::Rgb, false);
    std::size_t data = ScanDataOffset(tall);
    std::string progressive = Synthetic(1600, 1200, JpegColour::Rgb, true);
    std::size_t progressiveData = ScanDataOffset(progressive);
    std::vector<Photograph> photographs = {
        // 1/8, 1/4, full size skipped, half size.
        {"progressive 1600x1200", progressive, 0, false, true},
        {"baseline 1280x960", Synthetic(1280, 960, JpegColour::Rgb, false)},
        // 1/8, 1/4, full size.
        {"grayscale progressive 800x600", Synthetic(800, 600, JpegColour::Gray, true), 0, false, true},
        {"four-component 640x480", Synthetic(640, 480, JpegColour::Cmyk, false), 0, true},
        {"four-component progressive 1600x1200", Synthetic(1600, 1200, JpegColour::Cmyk, true), 0, true, true},
        {"progressive with restart markers", Synthetic(1600, 1200, JpegColour::Rgb, true, 1), 0, false, true},
        {"arithmetic-coded progressive", Synthetic(1600, 1200, JpegColour::Rgb, true, 0, true), 0, false, true},
        // The passes smooth the blocks whose later scans are missing: each
        // decodes the file itself.
        {"progressive cut at two thirds",
         progressive.substr(0, progressiveData + (progressive.size() - progressiveData) * 2 / 3)},
        // The rows after the data's end are copied.
        {"baseline cut at a tenth", tall.substr(0, data + (tall.size() - data) / 10)},
        {"quit in the 1/4 pass", Synthetic(1600, 1200, JpegColour::Rgb, true), 9},
        {"quit in the half-size pass", Synthetic(1600, 1200, JpegColour::Rgb, true), 40},
    };
    for (const char* path :
         {"/usr/share/backgrounds/mate/abstract/Elephants.jpg", "/usr/share/backgrounds/mate/nature/Garden.jpg"}) {
        std::string bytes = FileBytes(path);
        if (!bytes.empty()) photographs.push_back({path, bytes});
    }
    return photographs;
}

class ParallelPassesTest : public EngineDepthTest {
protected:
    void TearDown() override {
        quillom::passEnded = nullptr;
        quillom::SetCoefficientSharing(true);
        quillom::SetDecodeWorkerLimit(defaultLimit_);
        EngineDepthTest::TearDown();
    }

    LoadRecord LoadWithWorkers(const Photograph& photograph, int workers) {
        // From the second load on, the previous engine is cleaned up before a new start, so each
        // load begins from the same state.
        if (started_) DOCLEANUP(window_);
        Start(GetParam());
        started_ = true;
        quillom::SetDecodeWorkerLimit(workers);
        quillom::passEnded = RecordPass;
        records.clear();
        settings_.progressive = 1;
        // Set anew for every load, with 0 for the photographs that run to their end.
        AskToQuitAfterCalls(photograph.quitAfterCalls);
        LoadRecord load;
        load.result = Load(WriteBytes("photograph.jpg", photograph.bytes));
        // A WM_CLOSE posted by the load is delivered only here, so the closes and the final screen
        // are read afterwards.
        Pump();
        load.passes = std::move(records);
        load.finalScreen.resize(std::size_t(platform::ScreenWidth()) * platform::ScreenHeight());
        platform::CopyScreenXrgb(load.finalScreen.data(), std::size_t(platform::ScreenWidth()) * 4);
        load.calls = CallsText(calls());
        load.closes = log_.closes;
        return load;
    }

    // Read when the fixture is constructed, before a test changes the limit.
    int defaultLimit_ = quillom::DecodeWorkerLimit();
    bool started_ = false;
};

TEST_P(ParallelPassesTest, EveryPassShowsWhatTheSingleThreadedOrderShows) {
    for (const Photograph& photograph : Photographs()) {
        SCOPED_TRACE(photograph.name);
        // The reference: every pass decodes the file itself, in order.
        quillom::SetCoefficientSharing(false);
        LoadRecord inOrder = LoadWithWorkers(photograph, 0);
        quillom::SetCoefficientSharing(true);
        ASSERT_GE(inOrder.passes.size(), 2u);
        for (int workers : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(workers) + " workers");
            std::uint64_t taken = quillom::PassesTakenFromWorkers();
            std::uint64_t given = quillom::DecodesGivenCoefficients() + quillom::PassesGivenKeptCoefficients();
            LoadRecord parallel = LoadWithWorkers(photograph, workers);
            const bool noQuit = photograph.quitAfterCalls == 0;
            // With workers, the passes that decode in order share nothing.
            const bool inOrderBesideWorkers = workers > 0 && photograph.inOrderOn8Bits && GetParam() == 8;
            if (workers > 0 && noQuit && !inOrderBesideWorkers) {
                EXPECT_LT(taken, quillom::PassesTakenFromWorkers()) << "no pass took its rows from a worker";
            }
            if (noQuit && photograph.sharesCoefficients && !inOrderBesideWorkers) {
                EXPECT_LT(given, quillom::DecodesGivenCoefficients() + quillom::PassesGivenKeptCoefficients())
                    << "every pass decoded the file itself";
            }
            EXPECT_EQ(inOrder.result, parallel.result);
            ASSERT_EQ(inOrder.passes.size(), parallel.passes.size());
            for (std::size_t i = 0; i < inOrder.passes.size(); ++i) {
                SCOPED_TRACE("pass at 1/" + std::to_string(inOrder.passes[i].scale));
                EXPECT_EQ(inOrder.passes[i].scale, parallel.passes[i].scale);
                EXPECT_EQ(inOrder.passes[i].result, parallel.passes[i].result);
                EXPECT_TRUE(inOrder.passes[i].dib == parallel.passes[i].dib);
                EXPECT_TRUE(inOrder.passes[i].screen == parallel.passes[i].screen);
            }
            EXPECT_TRUE(inOrder.finalScreen == parallel.finalScreen);
            EXPECT_EQ(inOrder.calls, parallel.calls);
            EXPECT_EQ(inOrder.closes, parallel.closes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ParallelPassesTest, ::testing::Values(24, 8), DepthName);

}  // namespace
}  // namespace engine_test
