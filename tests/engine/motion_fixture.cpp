/*
 * Puts a known picture and a banner on the test screen and then compares every screen pixel with
 * what should be there. StartScreen comes first, since it sets the window and the dimensions the
 * rest uses; MakePicture then fills the engine's off-screen bitmap. Both the banner and the
 * picture are read back after drawing, and these copies serve as the expected colours. CheckStep
 * turns the engine's old and new positions into an Expectation, and FirstDifference walks the
 * screen asking WantedAt about each pixel.
 */
#include "motion_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "dib.h"
#include "engine_state.h"
#include "offscreen.h"
#include "platform/gdi.h"
#include "platform/host_screen.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace motion_test {
namespace {

constexpr char kBanner[] = " QUILLOMERE ";
// The array's size includes the terminating zero, which must not be drawn; that leaves 12
// characters, both spaces included.
constexpr INT16 kBannerLength = sizeof(kBanner) - 1;
constexpr INT16 kBannerY = 10;

// Static colours of the 8-bit screen, so that both depths show them exactly;
// black, white and the sentinel are left out.
constexpr std::array<COLORREF, 17> kPictureColours = {
    RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),     RGB(128, 0, 128),
    RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),
    RGB(255, 0, 255),   RGB(0, 255, 255),
};

// A COLORREF keeps red in its lowest byte, while the captured pixels keep it in bits 16 to 23:
// RGB(128, 0, 0) is 0x000080 and becomes 0x800000.
std::uint32_t XrgbOf(COLORREF colour) {
    return (std::uint32_t(GetRValue(colour)) << 16) | (std::uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

COLORREF PatternColour(int x, int y) {
    // The colour depends on the position alone. Unsigned products wrap harmlessly, and the shift
    // folds high bits into the low ones before the remainder picks one of 17 colours: (0, 0) gives
    // index 0, and (0, 1) gives 40503 ^ 4 = 40499, index 5.
    std::uint32_t h = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u;
    h ^= h >> 13;
    return kPictureColours[h % kPictureColours.size()];
}

std::vector<std::uint32_t> GrabScreen() {
    std::vector<std::uint32_t> pixels(std::size_t(platform::ScreenWidth()) * platform::ScreenHeight());
    platform::CopyScreenXrgb(pixels.data(), std::size_t(platform::ScreenWidth()) * 4);
    return pixels;
}

void GiveDibTable(int depth, INT16 w, INT16 h) {
    using namespace quillom;
    const bool indexed = depth == 8;
    const DibLayout layout = MakeDibLayout(w, h, indexed ? 8 : 24, indexed ? kMaxColours : 0);
    // The block takes its new size before it is locked and its header written. The pixel bytes are
    // not filled in here, because the checks compare with the off-screen bitmap.
    ResizeDibBlock(engine.picture.dibHandle, layout);
    auto* block = static_cast<BYTE*>(GlobalLock(engine.picture.dibHandle));
    WriteDibHeader(block, layout);
    if (indexed) WriteGrayRamp(block);
    GlobalUnlock(engine.picture.dibHandle);
    engine.picture.bitsOffset = layout.bitsOffset;
}

bool Contains(const RECT& rect, int x, int y) {
    // Right and bottom are excluded, as in FillRect, so touching rectangles share no pixel and an
    // empty one contains none.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

void MotionTest::StartScreen(int depth, INT16 width, INT16 height) {
    Start(depth, width, height);
    // CaptureBanner needs both dimensions: Fill paints width_ by height_, and width_ is the row
    // length when indexing the captured screen.
    width_ = width;
    height_ = height;
    // A fixed seed makes the engine's random rows and positions the same on every run.
    rtl::srand(1);
    CaptureBanner();
    Fill(RGB(0, 0, 0));
}

void MotionTest::CaptureBanner() {
    Fill(RGB(0, 0, 0));
    HDC dc = GetDC(window_);
    TextOut(dc, 0, kBannerY, kBanner, kBannerLength);
    const DWORD extent = GetTextExtent(dc, kBanner, kBannerLength);
    ReleaseDC(window_, dc);
    // The extent packs the width in its low word and the height in its high word.
    bannerBox_ = {0, kBannerY, INT16(LOWORD(extent)), INT16(kBannerY + HIWORD(extent))};
    const std::vector<std::uint32_t> screen = GrabScreen();
    banner_.clear();
    for (int y = bannerBox_.top; y < bannerBox_.bottom; ++y)
        for (int x = bannerBox_.left; x < bannerBox_.right; ++x) banner_.push_back(screen[std::size_t(y) * width_ + x]);
}

void MotionTest::MakePicture(INT16 w, INT16 h) {
    using quillom::engine;
    pictureWidth_ = w;
    pictureHeight_ = h;
    engine.placement.shownWidth = w;
    engine.placement.shownHeight = h;
    GetClientRect(window_, &engine.placement.clientRect);
    engine.settings.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
    GiveDibTable(platform::ScreenDepth(), w, h);

    HDC dc = GetDC(window_);
    // The bitmap has to be in place before the loop, which draws the pattern through the engine's
    // memory context.
    quillom::ReplaceOffscreenBitmap(dc, w, h);
    ReleaseDC(window_, dc);
    picture_.clear();
    for (INT16 y = 0; y < h; ++y) {
        for (INT16 x = 0; x < w; ++x) {
            SetPixel(engine.picture.memoryDC, x, y, PatternColour(x, y));
            // Reading the pixel back notes the colour the bitmap really holds, in row order as
            // PictureXrgb expects.
            picture_.push_back(XrgbOf(GetPixel(engine.picture.memoryDC, x, y)));
        }
    }
    engine.flags.imageReady = 1;
}

void MotionTest::Fill(COLORREF colour) {
    HDC dc = GetDC(window_);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all = {0, 0, width_, height_};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window_, dc);
}

std::uint32_t MotionTest::PictureXrgb(int x, int y) const { return picture_[std::size_t(y) * pictureWidth_ + x]; }

std::uint32_t MotionTest::BannerXrgb(int x, int y) const {
    const int boxWidth = bannerBox_.right - bannerBox_.left;
    // Takes screen coordinates. With the box's top at 10 and left at 0, the pixel (3, 12) is
    // column 3 of row 2 in the stored banner.
    return banner_[std::size_t(y - bannerBox_.top) * boxWidth + (x - bannerBox_.left)];
}

MotionTest::Wanted MotionTest::WantedAt(const Expectation& expected, const RECT& picture, int x, int y) const {
    // The order of the tests is the stacking order: the picture hides everything, a trail fill
    // hides the banner, and the banner hides the background.
    if (Contains(picture, x, y)) return {PictureXrgb(x - picture.left, y - picture.top), "picture", false};
    if (std::any_of(expected.black.begin(), expected.black.end(), [&](const RECT& r) { return Contains(r, x, y); }))
        return {kXrgbBlack, "trail fill", false};
    if (expected.banner && Contains(bannerBox_, x, y))
        return {BannerXrgb(x, y), "banner", Contains(expected.trailMayCover, x, y)};
    return {expected.elsewhere, "background", false};
}

std::string MotionTest::FirstDifference(const Expectation& expected) const {
    const std::vector<std::uint32_t> screen = GrabScreen();
    // The rectangle may reach past the screen. Only screen pixels are visited, so a 200-wide
    // picture at x -199 is checked by its last column alone.
    const RECT picture = {expected.picture.x, expected.picture.y, INT16(expected.picture.x + pictureWidth_),
                          INT16(expected.picture.y + pictureHeight_)};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t actual = screen[std::size_t(y) * width_ + x];
            const Wanted want = WantedAt(expected, picture, x, y);
            if (actual == want.colour || (want.blackAllowed && actual == kXrgbBlack)) continue;
            char text[160];
            std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X where the %s wants %06X", x, y, unsigned(actual),
                          want.what, unsigned(want.colour));
            return text;
        }
    }
    return "";
}

std::string MotionTest::CheckStep() const {
    using quillom::engine;
    Expectation expected;
    expected.picture = {engine.placement.posX, engine.placement.posY};
    // Both strips lie between the old place and the new one.
    expected.trailMayCover = {std::min(engine.placement.prevX, engine.placement.posX),
                              std::min(engine.placement.prevY, engine.placement.posY),
                              INT16(std::max(engine.placement.prevX, engine.placement.posX) + pictureWidth_),
                              INT16(std::max(engine.placement.prevY, engine.placement.posY) + pictureHeight_)};
    return FirstDifference(expected);
}

}  // namespace motion_test
