// The X11 desktop around the SDL host's full-screen saver window: the
// monitors, the picture the desktop shows before the saver covers it, black
// covers over the other monitors, and the keyboard focus and the grabs that
// keep every key and every move for the saver.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::host {

// Xlib's own handler ends the process on any protocol error; from now on an
// error is told on stderr and passed over (a request about a window another
// client has just destroyed is a race a saver loses now and then). Before
// SDL starts, so that SDL's own handler hands errors on to this one.
void PassOverXErrors();

struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class X11Desktop {
public:
    // A connection of its own to the display SDL uses; nullptr when it is no
    // X11 display (then SDL's own full-screen window is all there is).
    static std::unique_ptr<X11Desktop> Open();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The monitors (RandR), the primary one first; the whole screen when the
    // server tells of none.
    const std::vector<MonitorArea>& Monitors() const { return monitors_; }

    // What the desktop shows over `area`, as rows of 0x00RRGGBB pixels
    // scaled down by `factor`; empty when the server refuses.
    std::vector<std::uint32_t> Picture(const MonitorArea& area, int factor) const;

    // Black windows over every monitor but the first, outside the window
    // manager's care and above the other windows; they go with this object.
    void CoverOtherMonitors();

    // Gives `window` of `display` the keyboard focus and grabs the keyboard
    // and the pointer, trying again for a while when another client holds a
    // grab. false when a grab could not be had.
    static bool TakeInput(Display* display, Window window);

private:
    explicit X11Desktop(Display* display);

    Display* display_;
    std::vector<MonitorArea> monitors_;
    std::vector<Window> covers_;
};

}  // namespace platform::host
