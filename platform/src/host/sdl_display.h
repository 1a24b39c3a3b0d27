// The emulated screen on a real display through SDL2: one window, full
// screen or of the screen's size, showing the screen through the window's
// own surface, of which only the rectangles drawn since the last present
// are shown. Where the window's surface has the screen's size and layout the
// screen is drawn in it, so that showing it copies nothing; otherwise the
// rectangles are copied (and scaled) into it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl_screen_view.h"
#include "platform/types.h"

namespace platform::host {

// Holds SDL's video started for as long as it lives (SDL counts starts).
// Started() is false with `error` set when no display can be reached, or
// SDL's driver is one that shows nothing.
class SdlVideo {
public:
    explicit SdlVideo(std::string* error);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

// The size of the desktop of the first display (video must be started).
bool SdlDesktopSize(int* width, int* height, std::string* error);

// Where the host window goes, in display pixels.
struct WindowPlacement {
    enum class Kind {
        Centred,     // a window of width x height in the middle of the display
        FullScreen,  // SDL's full-screen window over the first display
        Covering,    // a window over exactly this area, outside the window manager's care
    };
    Kind kind = Kind::Centred;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SdlDisplay final : public SdlScreenView {
public:
    // Opens the window, showing the screen (of its present size) stretched
    // over it. nullptr and `error` set on failure.
    static std::unique_ptr<SdlDisplay> Open(const WindowPlacement& placement, std::string* error);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Shows the screen when it changed since it was last shown, or always
    // with `force` (after the window was uncovered).
    void Present(bool force);
    // Whether the screen changed since it was last shown.
    bool Stale() const;
    // The shortest time between two presents: one refresh of the display.
    std::uint32_t FrameMs() const { return frameMs_; }

    // A point of the window in screen coordinates (the window may be scaled;
    // points outside it are clamped to the screen).
    bool ToScreen(Uint32 windowId, int windowX, int windowY, POINT* screen) const override;
    void WarpPointer(POINT screen) override;
    bool HasPointer() const override { return SDL_GetMouseFocus() == window_; }

    std::uint32_t WindowId() const { return SDL_GetWindowID(window_); }
    SDL_Window* Window() const { return window_; }

private:
    SdlDisplay() = default;
    bool Create(const WindowPlacement& placement, std::string* error);
    // Shows screen rectangle `r` on `surface`; the window's rectangle.
    SDL_Rect Show(SDL_Surface* surface, const RECT& r);
    // Presents `rects` of the screen drawn in the window's surface. False
    // when the screen is not drawn there (any more).
    bool PresentInPlace(bool force, const std::vector<RECT>& rects);
    // `surface` has the screen's size and pixel layout.
    bool PixelForPixel(const SDL_Surface* surface) const;
    // Has the screen drawn in `surface` when their layouts agree.
    bool LendSurface(SDL_Surface* surface);
    void TakeScreenBackFromWindow();

    std::unique_ptr<SdlVideo> video_;
    SDL_Window* window_ = nullptr;
    // The screen's pixels before they are scaled to a larger window.
    SDL_Surface* staging_ = nullptr;
    // The window surface's pixels while the screen is drawn in them.
    std::uint32_t* lentPixels_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::uint32_t frameMs_ = 16;
    std::uint64_t presentedChange_ = ~std::uint64_t(0);
};

}  // namespace platform::host
