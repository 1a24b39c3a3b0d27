// What SDL's input needs of the windows that show the screen, whether one
// window shows all of it or each top-level window of the program has one of
// its own: where a point of one of them lies on the screen, and the host's
// pointer.
#pragma once

#include <SDL2/SDL.h>

#include "platform/types.h"

namespace platform::host {

class SdlScreenView {
public:
    virtual ~SdlScreenView() = default;
    // The screen point under a point of the SDL window `windowId`; false for
    // a window that is not one of the view's.
    virtual bool ToScreen(Uint32 windowId, int x, int y, POINT* screen) const = 0;
    // Whether the host's pointer is over one of the view's windows.
    virtual bool HasPointer() const = 0;
    // Puts the host's pointer at a screen position.
    virtual void WarpPointer(POINT screen) = 0;
};

}  // namespace platform::host
