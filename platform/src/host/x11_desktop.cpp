/*
 * Reads the monitors once, on an X connection separate from SDL's, and keeps them with the primary
 * one first; CoverOtherMonitors relies on that order when it skips the first entry. Picture reads
 * the root window as it looks at that moment, so it has to come before anything is covered. The
 * covers live as long as the object, while TakeInput is static and works on the connection its
 * caller passes.
 */
#include "host/x11_desktop.h"

#include <SDL2/SDL.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/identity.h"
#include "host/x11_pixels.h"

namespace platform::host {
namespace {

// How long another client's grab is waited out (a menu being closed, a key
// combination of the window manager).
constexpr int kGrabTries = 100;
// 100 tries have 99 pauses between them, so the wait is about one second.
constexpr auto kGrabRetry = std::chrono::milliseconds(10);

// Shared edges count as inside, so two equal areas contain each other.
bool Contains(const MonitorArea& outer, const MonitorArea& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// A monitor that holds another one whole is the output that monitors of the
// user's own split (RandR lets a user cut one output into several): the
// parts count, not the whole.
void DropEnclosingMonitors(std::vector<MonitorArea>* monitors) {
    std::vector<MonitorArea> kept;
    for (std::size_t i = 0; i < monitors->size(); ++i) {
        bool encloses = false;
        // A 3840 x 1080 output cut into two halves of 1920 is dropped and the halves stay. Of two
        // equal areas, as with mirrored monitors, the earlier is kept, so a list that is not empty
        // never becomes empty here.
        for (std::size_t j = 0; j < monitors->size() && !encloses; ++j)
            encloses = i != j && Contains((*monitors)[i], (*monitors)[j]) &&
                       !(Contains((*monitors)[j], (*monitors)[i]) && j > i);
        if (!encloses) kept.push_back((*monitors)[i]);
    }
    *monitors = std::move(kept);
}

std::vector<MonitorArea> ReadMonitors(Display* display) {
    std::vector<MonitorArea> monitors;
    int events = 0, errors = 0, count = 0;
    if (XRRQueryExtension(display, &events, &errors)) {
        // True asks for active monitors only. The result may be null, which the loop and the
        // release both allow for.
        XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
        for (int i = 0; info && i < count; ++i) {
            MonitorArea area{info[i].x, info[i].y, info[i].width, info[i].height};
            if (area.width <= 0 || area.height <= 0) continue;
            if (info[i].primary)
                monitors.insert(monitors.begin(), area);
            else
                monitors.push_back(area);
        }
        if (info) XRRFreeMonitors(info);
    }
    DropEnclosingMonitors(&monitors);
    // Without RandR, or without a usable monitor, the whole X screen counts as one, so Monitors()
    // has at least one entry.
    if (monitors.empty()) {
        Screen* screen = DefaultScreenOfDisplay(display);
        monitors.push_back({0, 0, WidthOfScreen(screen), HeightOfScreen(screen)});
    }
    return monitors;
}

int ReportError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: X error passed over: %s (request %d)\n", ProgramName().c_str(), text,
                 int(error->request_code));
    // Xlib ignores the value; returning at all is what lets the program go on.
    return 0;
}

}  // namespace

void PassOverXErrors() { XSetErrorHandler(ReportError); }

std::unique_ptr<X11Desktop> X11Desktop::Open() {
    // SDL names no driver until its video is started, so Open gives nullptr before that.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

X11Desktop::X11Desktop(Display* display) : display_(display), monitors_(ReadMonitors(display)) {}

X11Desktop::~X11Desktop() {
    // The covers belong to this connection and must be destroyed while it is open.
    for (Window cover : covers_) XDestroyWindow(display_, cover);
    XCloseDisplay(display_);
}

std::vector<std::uint32_t> X11Desktop::Picture(const MonitorArea& area, int factor) const {
    std::vector<std::uint32_t> whole;
    if (!ReadDrawableXrgb(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height, &whole))
        return {};
    if (factor <= 1) return whole;
    // Takes the top left pixel of each factor x factor block, without averaging. What does not
    // fill a block is left out: a width of 1366 at a factor of 4 gives 341 and drops the last two
    // columns.
    const int width = area.width / factor, height = area.height / factor;
    std::vector<std::uint32_t> scaled(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            scaled[std::size_t(y) * width + x] = whole[std::size_t(y * factor) * area.width + x * factor];
    }
    return scaled;
}

void X11Desktop::CoverOtherMonitors() {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    for (std::size_t i = 1; i < monitors_.size(); ++i) {
        const MonitorArea& m = monitors_[i];
        Window cover =
            XCreateWindow(display_, DefaultRootWindow(display_), m.x, m.y, unsigned(m.width), unsigned(m.height), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, cover);
        covers_.push_back(cover);
    }
    // Waits until the server has handled the requests, which could otherwise sit in Xlib's buffer.
    XSync(display_, False);
}

bool X11Desktop::TakeInput(Display* display, Window window) {
    XSync(display, False);
    bool keyboard = false, pointer = false;
    for (int i = 0; i < kGrabTries && !(keyboard && pointer); ++i) {
        if (i > 0) std::this_thread::sleep_for(kGrabRetry);
        XWindowAttributes attributes{};
        // Focusing a window that is not yet viewable is a protocol error and a grab on it fails,
        // so an unmapped window uses up a try.
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        // Each grab is tried until it succeeds and then kept, so later rounds ask only for the one
        // still lacking.
        if (!keyboard)
            keyboard = XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        if (!pointer) {
            unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
            pointer = XGrabPointer(display, window, True, mask, GrabModeAsync, GrabModeAsync, None, None,
                                   CurrentTime) == GrabSuccess;
        }
    }
    XSync(display, False);
    return keyboard && pointer;
}

}  // namespace platform::host
