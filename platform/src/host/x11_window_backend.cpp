// Hack mode: the screen drawn into an existing X window that a screen-saver
// daemon gives (or the root window). The emulated screen takes the window's
// size and follows it; its first content is what the window showed. Input
// is the daemon's business: none is asked for and nothing is grabbed. When
// the window goes away the program is asked to end, as by a signal.
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/backend.h"
#include "host/end_signals.h"
#include "host/x11_connection_loss.h"
#include "host/x11_pixels.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"

namespace platform::host {
namespace {

constexpr std::uint64_t kLongestWaitMs = 1000;
constexpr std::uint64_t kFrameMs = 16;

// BadWindow and BadDrawable once the daemon destroyed its window.
bool& WindowLost() {
    static bool lost = false;
    return lost;
}

int NoteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) WindowLost() = true;
    return 0;
}

std::string Hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

INT16 ScreenSide(int pixels) { return INT16(std::clamp(pixels, 1, int(SHRT_MAX))); }

class XWindowBackend final : public Backend {
public:
    XWindowBackend(Display* display, Window window, const XWindowAttributes& attributes)
        : display_(display),
          window_(window),
          width_(attributes.width),
          height_(attributes.height),
          painter_(std::make_unique<XScreenPainter>(display, window, attributes.visual, attributes.depth)) {}

    ~XWindowBackend() override {
        painter_.reset();
        XCloseDisplay(display_);
    }
    XWindowBackend(const XWindowBackend&) = delete;
    XWindowBackend& operator=(const XWindowBackend&) = delete;

    void PollInput() override {
        TakeEvents();
        ShowIfDue(false);
    }

    void WaitForInput(std::uint64_t deadlineMs) override {
        for (;;) {
            TakeEvents();
            if (ShowIfDue(false) || endAsked_) return;
            std::uint64_t now = ClockMs();
            if (now >= deadlineMs) return;
            std::uint64_t wait = std::min(deadlineMs - now, kLongestWaitMs);
            if (Stale()) wait = std::min(wait, kFrameMs);
            XFlush(display_);
            pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
            if (poll(fds, 2, int(std::max<std::uint64_t>(wait, 1))) <= 0) continue;
            if (fds[1].revents) {
                ConsumeEndSignalWakeups();
                return;
            }
        }
    }

    void Present() override { ShowIfDue(true); }

private:
    bool Stale() const { return redraw_ || ScreenChangeCount() != shownChange_; }

    void TakeEvents() {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
                Resize(event.xconfigure.width, event.xconfigure.height);
            } else if (event.type == Expose) {
                redraw_ = true;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
                WindowLost() = true;
            }
        }
        if (WindowLost() && !endAsked_) endAsked_ = PostEndRequest();
    }

    void Resize(int width, int height) {
        if (width == width_ && height == height_) return;
        width_ = width;
        height_ = height;
        ResizeScreen(ScreenSide(width), ScreenSide(height));
        redraw_ = true;
    }

    // Shows the screen when it changed and a frame has passed (at once when
    // the program is about to wait). true when it showed.
    bool ShowIfDue(bool waiting) {
        if (WindowLost() || !Stale()) return false;
        std::uint64_t now = ClockMs();
        if (!waiting && !redraw_ && now - shownMs_ < kFrameMs) return false;
        shownChange_ = ScreenChangeCount();
        std::vector<RECT> changed = TakeScreenDamage();
        if (redraw_) changed = {{0, 0, INT16(ScreenWidth()), INT16(ScreenHeight())}};
        redraw_ = false;
        shownMs_ = now;
        painter_->Paint(width_, height_, changed);
        return true;
    }

    Display* display_;
    Window window_;
    int width_;
    int height_;
    std::unique_ptr<XScreenPainter> painter_;
    std::uint64_t shownChange_ = ~std::uint64_t(0);
    std::uint64_t shownMs_ = 0;
    bool redraw_ = true;
    bool endAsked_ = false;
};

std::unique_ptr<Backend> MakeXWindowBackend(std::string* error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return *error = "cannot open the X display", nullptr;
    XSetErrorHandler(NoteError);
    EndWhenDisplayIsLost();
    Window window = Options().hostWindow ? Window(Options().hostWindow) : DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || WindowLost()) {
        XCloseDisplay(display);
        return *error = "no X window " + Hex(window), nullptr;
    }
    // The first content: what the window shows now.
    std::vector<std::uint32_t> shown;
    bool read = attributes.map_state == IsViewable &&
                ReadDrawableXrgb(display, window, 0, 0, attributes.width, attributes.height, &shown);
    HostOptions options = Options();
    options.screenWidth = ScreenSide(attributes.width);
    options.screenHeight = ScreenSide(attributes.height);
    options.screenGiven = true;
    SetOptions(options);
    ResetScreen();
    if (read && attributes.width == ScreenWidth() && attributes.height == ScreenHeight())
        LoadScreenXrgb(shown.data(), std::size_t(attributes.width) * 4);
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    return std::make_unique<XWindowBackend>(display, window, attributes);
}

const bool registered = RegisterBackend(DisplayKind::XWindow, &MakeXWindowBackend);

}  // namespace
}  // namespace platform::host
