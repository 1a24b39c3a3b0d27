// The emulated screen on a real display through SDL2: one window, full
// screen or of the screen's size, showing the screen through a streaming
// texture that is updated only when the screen changed.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace platform::host {

// The size of the desktop of the first display. false and `error` set when
// no display can be reached.
bool SdlDesktopSize(int* width, int* height, std::string* error);

class SdlDisplay {
public:
    // Opens the window. Full screen covers the desktop; otherwise the window
    // is `width` x `height`, centred. nullptr and `error` set on failure.
    static std::unique_ptr<SdlDisplay> Open(bool fullScreen, int width, int height, std::string* error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Shows the screen when it changed since it was last shown, or always
    // with `force` (after the window was uncovered).
    void Present(bool force);
    // Whether the screen changed since it was last shown.
    bool Stale() const;
    // The shortest time between two presents: one refresh of the display.
    std::uint32_t FrameMs() const { return frameMs_; }

    // A point of the window in screen coordinates (the window may be scaled).
    POINT ToScreen(int windowX, int windowY) const;
    // Puts the host's pointer at a screen position.
    void WarpPointer(POINT screen);
    // Whether the host's pointer is over the window.
    bool HasPointer() const { return SDL_GetMouseFocus() == window_; }
    void ShowPointer(bool visible);

    std::uint32_t WindowId() const { return SDL_GetWindowID(window_); }

private:
    SdlDisplay() = default;
    bool Create(bool fullScreen, int width, int height, std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::uint32_t frameMs_ = 16;
    std::uint64_t presentedChange_ = ~std::uint64_t(0);
    int pointerShown_ = -1;  // unknown until first set
    bool videoStarted_ = false;
};

}  // namespace platform::host
