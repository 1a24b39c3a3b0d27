// The SDL2 host: the screen on a real display, full screen at the display's
// size or in a window of the --screen size. The screen is shown whenever the
// program waits and, while it computes, at most once per refresh of the
// display; input is taken from SDL only when the window manager polls.
#include <SDL2/SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <thread>

#include "host/backend.h"
#include "host/end_signals.h"
#include "host/sdl_display.h"
#include "host/sdl_input.h"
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

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(std::unique_ptr<SdlDisplay> display) : display_(std::move(display)), input_(*display_) {}

    void PollInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        ShowIfDue();
    }

    void WaitForInput(std::uint64_t deadlineMs) override {
        for (;;) {
            std::uint64_t now = ClockMs();
            if (now >= deadlineMs) return;
            std::uint64_t wait = std::min(deadlineMs - now, kLongestWaitMs);
            if (ShowIfDue()) continue;
            if (display_->Stale()) wait = std::min(wait, MsToNextFrame());
            if (WaitForEvent(int(std::max<std::uint64_t>(wait, 1)))) return;
        }
    }

    void Present() override { ShowIfDue(); }

private:
    // Shows the screen when it changed (or the window needs it) and a refresh
    // has passed since the last time. true when it showed.
    bool ShowIfDue() {
        display_->ShowPointer(!CursorHidden());
        input_.FollowProgramCursor();
        bool redraw = input_.TakeRedrawRequest();
        if (!redraw && !display_->Stale()) return false;
        if (!redraw && MsToNextFrame() > 0) return false;
        display_->Present(redraw);
        lastShownMs_ = SDL_GetTicks64();
        return true;
    }

    std::uint64_t MsToNextFrame() const {
        std::uint64_t since = SDL_GetTicks64() - lastShownMs_;
        return since >= display_->FrameMs() ? 0 : display_->FrameMs() - since;
    }

    // Blocks for SDL's next event at most `ms`, then takes every event that is
    // queued. true when the program got input.
    bool WaitForEvent(int ms) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, ms)) return false;
        bool input = Handle(event);
        while (SDL_PollEvent(&event)) input = Handle(event) || input;
        return input;
    }

    bool Handle(const SDL_Event& event) { return event.type == waker_.WakeEvent() || input_.Handle(event); }

    std::unique_ptr<SdlDisplay> display_;
    SdlInput input_;
    EndSignalWaker waker_;
    std::uint64_t lastShownMs_ = 0;
};

// Without --screen the screen takes the display's size, set before the
// program makes it.
bool FitScreenToDisplay(std::string* error) {
    if (Options().screenGiven) return true;
    int width = 0, height = 0;
    if (!SdlDesktopSize(&width, &height, error)) return false;
    HostOptions options = Options();
    options.screenWidth = INT16(std::clamp(width, 1, int(SHRT_MAX)));
    options.screenHeight = INT16(std::clamp(height, 1, int(SHRT_MAX)));
    SetOptions(options);
    ResetScreen();
    return true;
}

std::unique_ptr<Backend> MakeSdlBackend(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C and SIGTERM end the process as usual
    if (!FitScreenToDisplay(error)) return nullptr;
    const HostOptions& options = Options();
    auto display = SdlDisplay::Open(!options.screenGiven, options.screenWidth, options.screenHeight, error);
    if (!display) return nullptr;
    return std::make_unique<SdlBackend>(std::move(display));
}

const bool registered = RegisterBackend(DisplayKind::Sdl, &MakeSdlBackend);

}  // namespace
}  // namespace platform::host
