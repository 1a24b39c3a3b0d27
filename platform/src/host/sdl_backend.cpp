// The SDL2 host: the screen on a real display, full screen at the display's
// size (on X11: over the first monitor, the others black, with the keyboard
// and the pointer grabbed) or in a window of the --screen size, each scaled
// by --scale. The screen is shown whenever the
// program waits and, while it computes, at most once per refresh of the
// display; input is taken from SDL only when the window manager polls.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/identity.h"
#include "host/backend.h"
#include "host/end_signals.h"
#include "host/entry.h"
#include "host/host_loop.h"
#include "host/sdl_display.h"
#include "host/sdl_input.h"
#include "host/sdl_window_set.h"
#include "host/x11_desktop.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"

namespace platform::host {
namespace {

// Longest single wait for SDL's events (a wait without deadline repeats it).
constexpr std::uint64_t kLongestWaitMs = 1000;

// Wakes SDL's event wait when an end signal comes: a thread waits on the
// signal descriptor and pushes an event (SDL_PushEvent may be called from
// any thread; a signal handler may not call it).
class EndSignalWaker {
public:
    EndSignalWaker() : stop_(eventfd(0, EFD_CLOEXEC)), wakeEvent_(SDL_RegisterEvents(1)) {
        if (stop_ >= 0 && EndSignalFd() >= 0) thread_ = std::thread([this] { Run(); });
    }
    ~EndSignalWaker() {
        if (thread_.joinable()) {
            std::uint64_t one = 1;
            ssize_t ignored = write(stop_, &one, sizeof one);
            (void)ignored;
            thread_.join();
        }
        if (stop_ >= 0) close(stop_);
    }
    EndSignalWaker(const EndSignalWaker&) = delete;
    EndSignalWaker& operator=(const EndSignalWaker&) = delete;

    Uint32 WakeEvent() const { return wakeEvent_; }

private:
    void Run() {
        for (;;) {
            pollfd fds[2] = {{stop_, POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[0].revents) return;
            if (!fds[1].revents) continue;
            ConsumeEndSignalWakeups();
            SDL_Event event{};
            event.type = wakeEvent_;
            SDL_PushEvent(&event);
        }
    }

    int stop_;
    Uint32 wakeEvent_;
    std::thread thread_;
};

// A saver's window takes every key and every move: no key typed to end it
// lands in the window that had the focus before.
void TakeInput(SdlDisplay& display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(display.Window(), &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (!X11Desktop::TakeInput(info.info.x11.display, info.info.x11.window))
        std::fprintf(stderr, "%s: another program holds the keyboard or the pointer\n", ProgramName().c_str());
    // SDL lets go of grabs it does not know of whenever the focus changes.
    SDL_SetWindowKeyboardGrab(display.Window(), SDL_TRUE);
    SDL_SetWindowMouseGrab(display.Window(), SDL_TRUE);
}

bool CoversScreen(const std::vector<ShownWindow>& shown) {
    return std::any_of(shown.begin(), shown.end(), [](const ShownWindow& w) {
        return w.rect.left <= 0 && w.rect.top <= 0 && w.rect.right >= ScreenWidth() && w.rect.bottom >= ScreenHeight();
    });
}

// The host's windows. With --screen, one window of that size shows the whole
// screen from the start. Without, the program's windows decide: once one of
// them covers the screen (a saver), one window covers the first monitor and
// shows it all, the other monitors black and the input grabbed; until then
// each top-level window of the program is a window of its own on the desktop.
class SdlBackend final : public Backend {
public:
    SdlBackend(std::unique_ptr<SdlVideo> video, std::unique_ptr<X11Desktop> desktop, const WindowPlacement& placement,
               int scale)
        : video_(std::move(video)), desktop_(std::move(desktop)), placement_(placement), scale_(scale) {}

    bool OpenWholeScreen(std::string* error) {
        display_ = SdlDisplay::Open(placement_, error);
        if (!display_) return false;
        windows_.reset();
        input_.SetView(display_.get());
        if (HoldsInput()) {
            desktop_->CoverOtherMonitors();
            TakeInput(*display_);
        }
        return true;
    }

    void PollInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        input_.UpdateTaskFocus();
        ShowIfDue();
    }

    void WaitForInput(std::uint64_t deadlineMs) override {
        for (;;) {
            std::uint64_t now = ClockMs();
            if (now >= deadlineMs) return;
            std::uint64_t wait = std::min(deadlineMs - now, kLongestWaitMs);
            if (ShowIfDue()) continue;
            if (Stale()) wait = std::min(wait, MsToNextFrame());
            if (input_.FocusLossPending()) wait = std::min<std::uint64_t>(wait, kFocusCheckMs);
            if (WaitForEvent(int(std::max<std::uint64_t>(wait, 1)))) return;
        }
    }

    void Present() override { ShowIfDue(); }

private:
    static constexpr std::uint64_t kFocusCheckMs = 25;

    // Follows the program's windows (see the class): opens the whole-screen
    // window, or matches the desktop's windows to the program's.
    void Follow() {
        if (display_) return;
        std::vector<ShownWindow> shown = ShownTopLevelWindows();
        std::string error;
        if (CoversScreen(shown)) {
            if (!OpenWholeScreen(&error)) EndRun(kUsageExitCode, ("no window on the display: " + error).c_str());
            return;
        }
        if (!windows_) {
            if (shown.empty()) return;
            POINT origin = {INT16(placement_.x), INT16(placement_.y)};
            windows_ = std::make_unique<SdlWindowSet>(origin, scale_);
            input_.SetView(windows_.get());
        }
        if (!windows_->Sync(shown, &error)) EndRun(kUsageExitCode, ("no window on the display: " + error).c_str());
    }

    bool Stale() const { return display_ ? display_->Stale() : windows_ && windows_->Stale(); }

    // Shows the screen when it changed (or a window needs it) and a refresh
    // has passed since the last time. true when it showed.
    bool ShowIfDue() {
        Follow();
        ShowPointer(!CursorHidden());
        input_.FollowProgramCursor();
        bool redraw = input_.TakeRedrawRequest();
        if (!redraw && !Stale()) return false;
        if (!redraw && MsToNextFrame() > 0) return false;
        if (display_) display_->Present(redraw);
        if (windows_) windows_->Present(redraw);
        lastShownMs_ = SDL_GetTicks64();
        return true;
    }

    void ShowPointer(bool visible) {
        if (pointerShown_ == int(visible)) return;
        pointerShown_ = int(visible);
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    std::uint64_t FrameMs() const { return display_ ? display_->FrameMs() : 16; }

    std::uint64_t MsToNextFrame() const {
        std::uint64_t since = SDL_GetTicks64() - lastShownMs_;
        return since >= FrameMs() ? 0 : FrameMs() - since;
    }

    // Blocks for SDL's next event at most `ms`, then takes every event that is
    // queued. true when the program got input.
    bool WaitForEvent(int ms) {
        SDL_Event event;
        bool input = false;
        if (SDL_WaitEventTimeout(&event, ms)) {
            input = Handle(event);
            while (SDL_PollEvent(&event)) input = Handle(event) || input;
        }
        return input_.UpdateTaskFocus() || input;
    }

    bool Handle(const SDL_Event& event) {
        if (HoldsInput() && Options().saverArguments && event.type == SDL_WINDOWEVENT &&
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            TakeInput(*display_);  // another client took the focus, and SDL let go of the grabs with it
        return event.type == waker_.WakeEvent() || input_.Handle(event);
    }

    // A window covering the first monitor takes the focus and the grabs; a
    // saver's keeps them for as long as it runs, taking them back from a
    // client that takes the focus.
    bool HoldsInput() const { return display_ && desktop_ && placement_.kind == WindowPlacement::Kind::Covering; }

    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<X11Desktop> desktop_;  // the covers of the other monitors
    WindowPlacement placement_;            // of the whole-screen window
    int scale_;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<SdlWindowSet> windows_;
    SdlInput input_;
    EndSignalWaker waker_;
    std::uint64_t lastShownMs_ = 0;
    int pointerShown_ = -1;  // unknown until first set
};

INT16 ScreenSide(int pixels) { return INT16(std::clamp(pixels, 1, int(SHRT_MAX))); }

// The screen's size, set before the program makes it.
void SetScreenSize(int width, int height) {
    HostOptions options = Options();
    options.screenWidth = ScreenSide(width);
    options.screenHeight = ScreenSide(height);
    SetOptions(options);
    ResetScreen();
}

// --scale, or the choice for a display of this height: dialogs stay readable
// on a display of many pixels; a saver keeps the display's own.
int ScaleFor(int displayHeight) {
    const HostOptions& options = Options();
    if (options.scale > 0) return options.scale;
    if (options.saverArguments || displayHeight <= 1440) return 1;
    return displayHeight > 2880 ? 3 : 2;
}

// With --screen: a window of the screen's size times the scale, centred.
// Without, on X11: the first monitor, covered by a window of the host's own
// above the window manager; the screen is that monitor's size over the
// scale and shows at first what the desktop showed there. Without,
// elsewhere: SDL's full-screen window over the first display.
bool Place(X11Desktop* desktop, WindowPlacement* placement, int* scale, std::string* error) {
    const HostOptions& options = Options();
    if (options.screenGiven) {
        *scale = std::max(1, options.scale);
        *placement = {WindowPlacement::Kind::Centred, 0, 0, options.screenWidth * *scale,
                      options.screenHeight * *scale};
        return true;
    }
    if (desktop) {
        const MonitorArea& first = desktop->Monitors().front();
        *scale = ScaleFor(first.height);
        std::vector<std::uint32_t> shown = desktop->Picture(first, *scale);
        SetScreenSize(first.width / *scale, first.height / *scale);
        if (shown.size() == std::size_t(ScreenWidth()) * std::size_t(ScreenHeight()))
            LoadScreenXrgb(shown.data(), std::size_t(ScreenWidth()) * 4);
        *placement = {WindowPlacement::Kind::Covering, first.x, first.y, first.width, first.height};
        return true;
    }
    int width = 0, height = 0;
    if (!SdlDesktopSize(&width, &height, error)) return false;
    *scale = ScaleFor(height);
    SetScreenSize(width / *scale, height / *scale);
    *placement = {WindowPlacement::Kind::FullScreen, 0, 0, width, height};
    return true;
}

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<Backend> MakeSdlBackend(std::string* error) {
    if (!DisplayNamed()) return *error = "neither DISPLAY nor WAYLAND_DISPLAY is set", nullptr;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host's own handlers end the program
    auto video = std::make_unique<SdlVideo>(error);
    if (!video->Started()) return nullptr;
    std::unique_ptr<X11Desktop> desktop = Options().screenGiven ? nullptr : X11Desktop::Open();
    WindowPlacement placement;
    int scale = 1;
    if (!Place(desktop.get(), &placement, &scale, error)) return nullptr;
    auto backend = std::make_unique<SdlBackend>(std::move(video), std::move(desktop), placement, scale);
    if (Options().screenGiven && !backend->OpenWholeScreen(error)) return nullptr;
    return backend;
}

const bool registered = RegisterBackend(DisplayKind::Sdl, &MakeSdlBackend);

}  // namespace
}  // namespace platform::host
