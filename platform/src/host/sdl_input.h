// Turns SDL's events into the program's input (host_input.h): keys with
// their characters, typed text, the mouse in screen coordinates, the focus
// of the host window, and closing the host window.
#pragma once

#include <SDL2/SDL.h>

#include "host/sdl_display.h"

namespace platform::host {

class SdlInput {
public:
    explicit SdlInput(SdlDisplay& display) : display_(display) {}

    // Handles one event taken from SDL's queue; true when it gave the
    // program input (or a message) to wake up for.
    bool Handle(const SDL_Event& event);

    // The program moved the cursor (SetCursorPos): the host's pointer goes
    // there too while it is over the window.
    void FollowProgramCursor();

    // Whether the window must be shown again (uncovered, resized, or its
    // texture lost), once.
    bool TakeRedrawRequest();

private:
    bool KeyDown(const SDL_KeyboardEvent& key);
    bool KeyUp(const SDL_KeyboardEvent& key);
    bool Text(const char* utf8);
    bool MouseMove(int x, int y);
    bool MouseButton(const SDL_MouseButtonEvent& button);
    bool WindowEvent(const SDL_WindowEvent& window);
    bool Close();

    SdlDisplay& display_;
    bool redraw_ = false;
    POINT pointer_;  // where the host's pointer was last seen, on the screen
    bool pointerKnown_ = false;
};

}  // namespace platform::host
