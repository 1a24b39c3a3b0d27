// What the GDI tests share: a screen of a chosen depth made afresh for each
// test, a DC on the whole screen, memory DCs, and DIB builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/window_dc.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_screen.h"

namespace gdi_test {

inline constexpr INT16 kScreenWidth = 320;
inline constexpr INT16 kScreenHeight = 240;

inline void UseScreen(int depth, INT16 width = kScreenWidth, INT16 height = kScreenHeight) {
    platform::HostOptions options = platform::Options();
    options.screenWidth = width;
    options.screenHeight = height;
    options.screenDepth = depth;
    platform::SetOptions(options);
    platform::ResetScreen();
}

// A DC on the screen without a window, clipped to `clip` (the whole screen
// when empty), with its origin at `origin`.
class ScreenDC {
public:
    explicit ScreenDC(std::vector<RECT> clip = {}, POINT origin = {}) {
        if (clip.empty()) clip.push_back({0, 0, INT16(platform::ScreenWidth()), INT16(platform::ScreenHeight())});
        hdc_ = platform::gdi::CreateWindowDeviceContext(HWND(), origin, std::move(clip));
    }
    ~ScreenDC() { platform::gdi::DestroyWindowDeviceContext(hdc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    operator HDC() const { return hdc_; }  // NOLINT

private:
    HDC hdc_;
};

// A memory DC holding a bitmap compatible with the screen.
class MemoryDC {
public:
    MemoryDC(INT16 width, INT16 height) {
        ScreenDC screen;
        hdc_ = CreateCompatibleDC(HDC());
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        previous_ = HBITMAP(SelectObject(hdc_, bitmap_));
    }
    ~MemoryDC() {
        SelectObject(hdc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(hdc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return hdc_; }  // NOLINT
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC hdc_;
    HBITMAP bitmap_;
    HBITMAP previous_;
};

// A packed DIB: header, colour table and bottom-up rows padded to 4 bytes.
class Dib {
public:
    // 8 bits per pixel with the given table (RGB colours).
    static Dib Indexed(int width, int height, const std::vector<COLORREF>& table);
    // 24 bits per pixel, blue, green, red.
    static Dib TrueColour(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitCount() const { return bitCount_; }
    std::size_t stride() const { return stride_; }

    // Image row 0 is the top row (the last one stored).
    void SetIndex(int x, int y, BYTE index);
    void SetColour(int x, int y, COLORREF colour);
    // Colour table entry `index` of an indexed DIB.
    void SetTableEntry(int index, COLORREF colour);
    // The colour image pixel (x, y) stands for.
    COLORREF ColourAt(int x, int y) const;

    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(block_.data()); }
    const void* bits() const { return block_.data() + bitsOffset_; }

private:
    std::uint8_t* Pixel(int x, int y);
    const std::uint8_t* Pixel(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    std::size_t stride_ = 0;
    std::size_t bitsOffset_ = 0;
    std::vector<std::uint8_t> block_;
};

// The screen as text for failure messages: "(x,y)=RRGGBB".
std::string DescribePixel(int x, int y);

// Runs the test body once for each screen depth.
class BothDepths : public testing::TestWithParam<int> {
protected:
    void SetUp() override { UseScreen(GetParam()); }
    bool Indexed() const { return GetParam() == 8; }
};

inline std::string DepthName(const testing::TestParamInfo<int>& info) {
    return info.param == 8 ? "Indexed8" : "TrueColour";
}

#define GDI_BOTH_DEPTHS(Fixture) INSTANTIATE_TEST_SUITE_P(Depths, Fixture, testing::Values(8, 24), gdi_test::DepthName)

}  // namespace gdi_test
