// What the engine tests share: a headless screen of a chosen depth on the
// simulated clock with one full-screen saver-like window, the engine started
// on it, the settings record of a load, a recorder of the engine's
// StretchDIBits calls and views of the packed DIB.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jpeg_fixtures.h"
#include "platform/gdi.h"
#include "platform/types.h"
#include "quillom/quillom.h"
#include "temp_dir.h"

namespace engine_test {

inline constexpr INT16 kScreenWidth = 640;
inline constexpr INT16 kScreenHeight = 480;

// Posted to the test window: its procedure then asks REQUESTTOQUIT.
inline constexpr UINT kAskToQuit = 0x0401;

// One StretchDIBits call of the engine, with the size of the picture it was
// handed.
struct StretchCall {
    INT16 x, y, width, height;
    INT16 srcX, srcY, srcWidth, srcHeight;
    LONG dibWidth, dibHeight;
    WORD bitCount;
    // The palette selected into the context at the time of the call.
    HPALETTE palette;
};

// What the test window's procedure saw during a load.
struct WindowLog {
    int closes = 0;
    int paints = 0;
    std::vector<WORD> quitAnswers;
    std::vector<WORD> loadingAnswers;
    std::vector<WORD> moveAnswers;
};

// The packed DIB, read through a lock held for the view's life.
class DibView {
public:
    DibView();
    ~DibView();
    DibView(const DibView&) = delete;
    DibView& operator=(const DibView&) = delete;

    const BITMAPINFOHEADER& header() const;
    const BYTE* block() const { return block_; }
    DWORD blockBytes() const;
    // Colour table entry i as blue, green, red.
    testing_support::Rgb entry(int i) const;
    // Image row r (0 = top) without its padding.
    std::string row(int r) const;
    // Every image row top first, without padding: comparable with a
    // reference decode.
    std::string rowsTopFirst() const;
    // The colour of pixel (x, y), through the table for an 8-bit DIB.
    testing_support::Rgb pixel(int x, int y) const;

private:
    const BYTE* block_;
};

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override;

    // A fresh screen of `depth` bits, a full-screen window on it and
    // DOSTARTUP; loads are shown in a box of the screen's size.
    void Start(int depth, INT16 width = kScreenWidth, INT16 height = kScreenHeight);

    // A file in the test's directory.
    std::string WriteJpeg(const std::string& name, const testing_support::JpegSpec& desc);
    std::string WriteBytes(const std::string& name, const std::string& bytes);

    // INITJPEG of `path` with the settings record as it stands.
    WORD Load(const std::string& path);

    // Dispatches every waiting message, as the saver's message loop would.
    void Pump();

    // The engine's StretchDIBits calls since the last ClearCalls(); after
    // `afterCalls` of them the recorder posts kAskToQuit (0: never).
    const std::vector<StretchCall>& calls() const;
    void ClearCalls();
    void AskToQuitAfterCalls(int afterCalls);

    // The screen's colour at (x, y) as 0x00RRGGBB.
    static std::uint32_t ScreenXrgb(int x, int y);

    HWND window_;
    SaverSettings settings_{};
    WindowLog& log_;
    testing_support::TempDir dir_;

public:
    EngineTest();
};

// Depth-parameterised tests run on both screens.
class EngineDepthTest : public EngineTest, public ::testing::WithParamInterface<int> {};

std::string DepthName(const ::testing::TestParamInfo<int>& info);

// Colours close enough after lossy coding, quantisation and palette matching.
bool Near(testing_support::Rgb a, testing_support::Rgb b, int tolerance);
testing_support::Rgb FromXrgb(std::uint32_t xrgb);
std::string Describe(testing_support::Rgb colour);

}  // namespace engine_test
