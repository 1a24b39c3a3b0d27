#include "host/sdl_display.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/x11_connection_loss.h"
#include "host/x11_desktop.h"
#include "platform/host_screen.h"

namespace platform::host {

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Without a session bus in the environment the D-Bus library that SDL uses
// would start one of its own for the X display, a process that outlives this
// one. The user's bus at its usual place is used when it is there; otherwise
// SDL goes without D-Bus (it only inhibits other savers and reaches input
// methods through it).
void KeepSessionBusFromStarting() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string bus = runtime && *runtime ? std::string(runtime) + "/bus" : "";
    struct stat info {};
    if (!bus.empty() && stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 1);
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
}

// Video drivers of SDL that show nothing anywhere.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

bool StartVideo(std::string* error) {
    KeepSessionBusFromStarting();
    PassOverXErrors();
    EndWhenDisplayIsLost();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");       // this program may well be the saver
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");    // pixels stay pixels when scaled
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");  // losing focus deactivates, nothing more
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");      // the click that activates a window still counts
    // One copy of the screen into the window's shared-memory image is the
    // cheapest way to show it: without a graphics card a GL renderer costs
    // about ten times as much CPU, and with one it saves nothing worth having.
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment
    // still win over these defaults.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SdlError("cannot start SDL video");
        return false;
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        *error = std::string("SDL's video driver '") + SDL_GetCurrentVideoDriver() + "' shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::uint32_t FrameMsOf(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 16;
    return std::uint32_t(std::max(1, 1000 / mode.refresh_rate));
}

RECT WholeScreen(int width, int height) { return {0, 0, INT16(width), INT16(height)}; }
SDL_Rect SdlRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The window's title: the program's file name (glibc's, from <errno.h>).
const char* Title() { return program_invocation_short_name; }

}  // namespace

SdlVideo::SdlVideo(std::string* error) : started_(StartVideo(error)) {}

SdlVideo::~SdlVideo() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDesktopSize(int* width, int* height, std::string* error) {
    SDL_DisplayMode mode;
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (ok) *width = mode.w, *height = mode.h;
    if (!ok) *error = SdlError("cannot read the display's size");
    return ok;
}

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const WindowPlacement& placement, std::string* error) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    if (!display->Create(placement, error)) return nullptr;
    return display;
}

bool SdlDisplay::Create(const WindowPlacement& placement, std::string* error) {
    video_ = std::make_unique<SdlVideo>(error);
    if (!video_->Started()) return false;
    screenWidth_ = ScreenWidth();
    screenHeight_ = ScreenHeight();
    using Kind = WindowPlacement::Kind;
    Uint32 flags = placement.kind == Kind::FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP
                   : placement.kind == Kind::Covering ? SDL_WINDOW_BORDERLESS
                                                      : 0;
    bool centred = placement.kind != Kind::Covering;
    int x = centred ? int(SDL_WINDOWPOS_CENTERED) : placement.x;
    int y = centred ? int(SDL_WINDOWPOS_CENTERED) : placement.y;
    // A saver's window is above everything, as the window manager never places it.
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, placement.kind == Kind::Covering ? "1" : "0");
    window_ = SDL_CreateWindow(Title(), x, y, placement.width, placement.height, flags);
    if (!window_) return *error = SdlError("cannot open a window"), false;
    if (!SDL_GetWindowSurface(window_)) return *error = SdlError("cannot draw in the window"), false;
    frameMs_ = FrameMsOf(window_);
    return true;
}

SdlDisplay::~SdlDisplay() {
    TakeScreenBackFromWindow();
    if (staging_) SDL_FreeSurface(staging_);
    if (window_) SDL_DestroyWindow(window_);
    video_.reset();
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of SDL's D-Bus connection
}

bool SdlDisplay::Stale() const { return ScreenChangeCount() != presentedChange_; }

// A window of the screen's size gets the pixels straight; a larger one
// (full screen, --scale) through the staging surface, scaled by whole
// pixels, or as a whole when the scale is not a whole number.
SDL_Rect SdlDisplay::Show(SDL_Surface* surface, const RECT& r) {
    SDL_Rect source = SdlRect(r);
    if (PixelForPixel(surface)) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(surface->pitch) * std::size_t(r.top);
        CopyScreenRectXrgb(r, reinterpret_cast<std::uint32_t*>(pixels) + r.left, std::size_t(surface->pitch));
        return source;
    }
    if (!staging_ || staging_->w != screenWidth_ || staging_->h != screenHeight_) {
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, screenWidth_, screenHeight_, 32, SDL_PIXELFORMAT_RGB888);
        if (!staging_) return SDL_Rect{};
    }
    auto* pixels = static_cast<std::uint8_t*>(staging_->pixels) + std::size_t(staging_->pitch) * std::size_t(r.top);
    CopyScreenRectXrgb(r, reinterpret_cast<std::uint32_t*>(pixels) + r.left, std::size_t(staging_->pitch));
    SDL_Rect shown{source.x * surface->w / screenWidth_, source.y * surface->h / screenHeight_,
                   source.w * surface->w / screenWidth_, source.h * surface->h / screenHeight_};
    SDL_BlitScaled(staging_, &source, surface, &shown);
    return shown;
}

void SdlDisplay::TakeScreenBackFromWindow() {
    if (lentPixels_) TakeScreenBack(lentPixels_);
    lentPixels_ = nullptr;
}

bool SdlDisplay::PixelForPixel(const SDL_Surface* surface) const {
    return surface->w == screenWidth_ && surface->h == screenHeight_ &&
           surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface);
}

bool SdlDisplay::LendSurface(SDL_Surface* surface) {
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    if (!PixelForPixel(surface) || !DrawScreenInto(pixels, surface->w, surface->h, std::size_t(surface->pitch)))
        return false;
    lentPixels_ = pixels;
    return true;
}

// SDL lets go of a window surface's pixels only when it makes a new surface
// (in SDL_GetWindowSurface, after the window changed size) or closes the
// window; until then a present of a stale surface fails and touches nothing.
// So the screen leaves the pixels when a present fails, before a new surface
// is asked for.
bool SdlDisplay::PresentInPlace(bool force, const std::vector<RECT>& rects) {
    if (!lentPixels_) return false;
    if (!ScreenDrawnInto(lentPixels_)) {  // the screen was reset or resized
        lentPixels_ = nullptr;
        return false;
    }
    std::vector<SDL_Rect> shown;
    if (force) {
        shown.push_back(SdlRect(WholeScreen(screenWidth_, screenHeight_)));
    } else {
        for (const RECT& r : rects) shown.push_back(SdlRect(r));
    }
    if (shown.empty() || SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size())) == 0) return true;
    TakeScreenBackFromWindow();
    return false;
}

void SdlDisplay::Present(bool force) {
    std::uint64_t change = ScreenChangeCount();
    if (change == presentedChange_ && !force) return;
    std::vector<RECT> rects = TakeScreenDamage();
    presentedChange_ = change;
    bool lent = lentPixels_ != nullptr;
    if (PresentInPlace(force, rects)) return;
    force = force || lent;  // a new window surface shows nothing yet
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (LendSurface(surface)) {
        PresentInPlace(true, rects);
        return;
    }
    bool wholeScale = surface->w % screenWidth_ == 0 && surface->h % screenHeight_ == 0;
    if (force || !wholeScale) rects = {WholeScreen(screenWidth_, screenHeight_)};
    if (rects.empty()) return;
    std::vector<SDL_Rect> shown;
    for (const RECT& r : rects) shown.push_back(Show(surface, r));
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
}

bool SdlDisplay::ToScreen(Uint32 windowId, int windowX, int windowY, POINT* screen) const {
    if (windowId != WindowId()) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        *screen = POINT{INT16(windowX), INT16(windowY)};
        return true;
    }
    int x = std::clamp(int(std::int64_t(windowX) * screenWidth_ / w), 0, screenWidth_ - 1);
    int y = std::clamp(int(std::int64_t(windowY) * screenHeight_ / h), 0, screenHeight_ - 1);
    *screen = POINT{INT16(x), INT16(y)};
    return true;
}

void SdlDisplay::WarpPointer(POINT screen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return;
    // The centre of the window pixels that show this screen pixel.
    int x = int((std::int64_t(screen.x) * 2 + 1) * w / (2 * screenWidth_));
    int y = int((std::int64_t(screen.y) * 2 + 1) * h / (2 * screenHeight_));
    SDL_WarpMouseInWindow(window_, x, y);
}

}  // namespace platform::host
