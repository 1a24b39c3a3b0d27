// The 1/8 preview of a progressive file is read from the scans that make
// its coefficients final and no further, and leaves out the AC scans of a
// component it shows by its DC coefficients: a file broken after those
// scans or in those it leaves out gives the preview of the whole file, bit
// for bit.
#include <map>

#include "decode_pass.h"
#include "engine_fixture.h"
#include "engine_state.h"

namespace engine_test {
namespace {

using testing_support::JpegColour;
using testing_support::JpegSpec;

std::map<INT16, std::string> passPictures;

void RecordPassPicture(INT16 scale, WORD result) {
    if (result == 0) return;
    DibView dib;
    passPictures[scale] = dib.rowsTopFirst();
}

// The offset of the SOS marker of scan `scan` (1 = first).
std::size_t ScanStart(const std::string& jpeg, int scan) {
    std::size_t at = 0;
    for (int s = 0; s < scan; ++s) at = testing_support::FindMarker(jpeg, 0xDA, s == 0 ? 0 : at + 2);
    return at;
}

// Scan `scan` names a component the frame does not have: a fatal error
// for any decoder that reads it.
std::string BrokenFromScan(std::string jpeg, int scan) {
    std::size_t sos = ScanStart(jpeg, scan);
    jpeg[sos + 5] = '\x77';
    return jpeg;
}

// Scan `scan` asks for Huffman tables the file does not define: as fatal.
std::string NoTablesFromScan(std::string jpeg, int scan) {
    std::size_t sos = ScanStart(jpeg, scan);
    jpeg[sos + 6] = '\x33';
    return jpeg;
}

// The scan of the luminance's first AC coefficients, the second of
// libjpeg's usual script.
constexpr int kLuminanceAcScan = 2;

struct ScanCase {
    const char* name;
    JpegColour colour;
    // The first scan a 1/8 preview does not need: colour files (chroma
    // subsampled 2 × 2) need the chroma refinements, grayscale ones the DC
    // refinement only.
    int firstUnneededScan;
};

class PreviewScansTest : public EngineDepthTest {
protected:
    void SetUp() override { quillom::passEnded = RecordPassPicture; }
    void TearDown() override {
        quillom::passEnded = nullptr;
        passPictures.clear();
        EngineDepthTest::TearDown();
    }

    std::string PreviewOf(const std::string& path) {
        passPictures.clear();
        Load(path);
        return passPictures[quillom::kScaleEighth];
    }
};

TEST_P(PreviewScansTest, APreviewReadsNoScanItDoesNotShow) {
    const ScanCase cases[] = {
        {"colour", JpegColour::Rgb, 10},
        {"grayscale", JpegColour::Gray, 6},
    };
    Start(GetParam());
    settings_.progressive = 1;
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        JpegSpec picture;
        picture.width = 160;
        picture.height = 120;
        picture.colour = c.colour;
        picture.progressive = true;
        picture.pixel = testing_support::GradientPixel;
        std::string whole = testing_support::MakeJpeg(picture);
        std::string intact = PreviewOf(WriteBytes("whole.jpg", whole));
        ASSERT_FALSE(intact.empty());
        // (libjpeg's own decode is the reference where the engine does not quantise.)
        if (GetParam() == 24 && c.colour == JpegColour::Rgb) {
            EXPECT_EQ(testing_support::ReferenceDecode(whole, 8).rows, intact);
        }
        EXPECT_EQ(intact, PreviewOf(WriteBytes("late.jpg", BrokenFromScan(whole, c.firstUnneededScan))));
        // The luminance is shown by its DC coefficients alone: its AC scans are not read.
        EXPECT_EQ(intact, PreviewOf(WriteBytes("luminance.jpg", NoTablesFromScan(whole, kLuminanceAcScan))));
        // A scan the preview needs, broken, fails it.
        EXPECT_EQ("", PreviewOf(WriteBytes("early.jpg", BrokenFromScan(whole, c.firstUnneededScan - 1))));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, PreviewScansTest, ::testing::Values(24, 8), DepthName);

}  // namespace
}  // namespace engine_test
