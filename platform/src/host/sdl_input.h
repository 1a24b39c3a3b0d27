// Turns SDL's events into the program's input (host_input.h): keys with
// their characters, typed text, the mouse in screen coordinates, the focus
// of the host's windows (the task's activation), and closing a host window.
#pragma once

#include <SDL2/SDL.h>

#include "host/sdl_screen_view.h"

namespace platform::host {

class SdlInput {
public:
    // The windows input comes from; none until a host window is open.
    void SetView(SdlScreenView* view) { view_ = view; }

    // Handles one event taken from SDL's queue; true when it gave the
    // program input (or a message) to wake up for.
    bool Handle(const SDL_Event& event);

    // After a batch of events: the task is activated when one of the host's
    // windows took the keyboard focus, and deactivated once none has had it
    // for a moment (the focus passing between two of them is no
    // deactivation). true when the program was told.
    bool UpdateTaskFocus();
    // A loss of the focus waits to be told.
    bool FocusLossPending() const { return taskFocused_ && focusLostAt_ != 0; }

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
    bool MouseMove(Uint32 windowId, int x, int y);
    bool MouseButton(const SDL_MouseButtonEvent& button);
    bool WindowEvent(const SDL_WindowEvent& window);
    bool Close();

    SdlScreenView* view_ = nullptr;
    bool redraw_ = false;
    bool taskFocused_ = true;  // the program starts active
    bool everFocused_ = false;
    Uint64 focusLostAt_ = 0;  // when none of the windows had the focus first, 0 while one has it
    POINT pointer_;           // where the host's pointer was last seen, on the screen
    bool pointerKnown_ = false;
};

}  // namespace platform::host
