// Copies of parts of the screen, kept aside and put back as they were (the
// bits under a window of a CS_SAVEBITS class).
#pragma once

#include <memory>
#include <vector>

#include "gdi/surface.h"
#include "platform/types.h"

namespace platform::gdi {

struct ScreenArea {
    RECT rect;  // on the screen, inside it
    std::unique_ptr<Surface> pixels;
    // The area showed the desktop not yet painted: it is painted when put
    // back, if anything was drawn over it meanwhile.
    bool desktop = false;
};

// The screen's pixels in `rect` (cut to the screen); pixels null when there
// is nothing to keep, no memory for it, or the area keeps the desktop.
ScreenArea CopyScreenArea(const RECT& rect);

// Puts the kept pixels back where `parts` (screen rectangles) meet the area.
void PasteScreenArea(const ScreenArea& area, const std::vector<RECT>& parts);

}  // namespace platform::gdi
