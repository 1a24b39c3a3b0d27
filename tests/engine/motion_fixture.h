// The engine fixture with a picture in the engine's off-screen copy: what the
// motion step and the redraw work on, and the check of what a step leaves on
// the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/types.h"

namespace motion_test {

inline constexpr std::uint32_t kXrgbBlack = 0x000000;
// Fills what the tests want to tell apart from the background; the picture
// never uses it.
inline constexpr COLORREF kSentinel = RGB(255, 251, 240);
inline constexpr std::uint32_t kXrgbSentinel = 0xFFFBF0;

// What a step must leave on the screen. The picture lies at `picture`; the
// rectangles of `black` are background; the banner box shows the banner
// (unless `banner` is false), or black where `trailMayCover` says a trail
// fill may have passed over it; every other pixel is `elsewhere`.
struct Expectation {
    POINT picture;
    std::vector<RECT> black;
    RECT trailMayCover;
    std::uint32_t elsewhere = kXrgbBlack;
    bool banner = true;  // false: the banner box is like every other pixel
};

class MotionTest : public engine_test::EngineTest {
protected:
    // The engine fixture's screen and window, painted black, with the banner
    // as a fresh device context draws it noted for the checks.
    void StartScreen(int depth, INT16 width, INT16 height);

    // Gives the engine a w × h picture in its off-screen copy (no black or
    // white pixel, a scrambled pattern that any shifted copy breaks), its
    // shown size, the client rectangle and the black background brush. The
    // DIB gets a 256-entry gray table on the 8-bit screen and none on the
    // true-colour one.
    void MakePicture(INT16 w, INT16 h);

    // Fills the whole client area.
    void Fill(COLORREF colour);

    // "" when the screen matches, else a sentence about the first pixel that
    // does not.
    std::string FirstDifference(const Expectation& expected) const;

    // FirstDifference after a motion step on a black screen: the picture at
    // (posX, posY), the banner, which the trail fill may have crossed between
    // the old place (prevX, prevY) and the new one, and black everywhere else.
    std::string CheckStep() const;

private:
    // The colour a pixel must show, what it belongs to, and whether black is
    // acceptable there instead.
    struct Wanted {
        std::uint32_t colour;
        const char* what;
        bool blackAllowed;
    };
    Wanted WantedAt(const Expectation& expected, const RECT& picture, int x, int y) const;
    std::uint32_t PictureXrgb(int x, int y) const;
    std::uint32_t BannerXrgb(int x, int y) const;
    void CaptureBanner();

    INT16 width_ = 0;
    INT16 height_ = 0;
    INT16 pictureWidth_ = 0;
    INT16 pictureHeight_ = 0;
    std::vector<std::uint32_t> picture_;
    RECT bannerBox_;
    std::vector<std::uint32_t> banner_;
};

}  // namespace motion_test
