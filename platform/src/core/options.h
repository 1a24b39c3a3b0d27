// The options in force, as the services read them. Hosts and tests set them
// (platform/host.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

// Sdl: a window of the program's own on a real display. XWindow: an existing
// X window that a screen-saver daemon gives (hack mode). Headless: none.
enum class DisplayKind { Headless, Sdl, XWindow };

struct HostOptions {
    DisplayKind display = DisplayKind::Sdl;
    // Hack mode (DisplayKind::XWindow): the X window to draw into; 0 is the
    // root window of the display's default screen.
    unsigned long hostWindow = 0;
    INT16 screenWidth = 640;
    INT16 screenHeight = 480;
    int screenDepth = 24;  // 8 (indexed, system palette) or 24 (true colour)
    // --screen was given. Without it a host with a display gives the screen
    // the display's size (the SDL host shows it full screen).
    bool screenGiven = false;
    // What the SDL host shows is this many display pixels a side per screen
    // pixel (--scale): full screen, the screen is the display's size over
    // it; in a window, the window is the screen's size times it. 0 chooses:
    // 1 for a saver, 2 (3 above 2880) for a program that shows only its
    // windows on a display taller than 1440 pixels.
    int scale = 0;
    // The program's arguments ask for a saver ("/s", "-s" or "s" in any
    // letter case, or hack mode): it covers the screen rather than showing
    // windows of its own on the desktop.
    bool saverArguments = false;
    bool simulatedClock = false;
    int timerTickMs = 55;       // 1 to 55
    std::string windowsDir;     // empty: the per-user default
    std::string scriptPath;     // timed input for the run
    double timeoutSeconds = 0;  // 0: no timeout
    std::string snapshotAtEnd;  // PNG written when the run ends
    std::uint64_t memoryCap = std::uint64_t(1) << 30;
};

const HostOptions& Options();

}  // namespace platform
