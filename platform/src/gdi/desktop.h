// The picture the screen shows before anything draws on it: the platform's
// own desktop, the same on every run.
#pragma once

#include "gdi/screen.h"

namespace platform::gdi {

// The system palette at start: the static colours, and the free entries
// holding the desktop's blue-to-teal ramp.
SystemColours InitialSystemPalette();

// Paints the desktop on a screen-format surface; `palette` is the initial
// system palette (for the 8-bit screen).
void PaintDesktop(Surface& screen, const SystemColours& palette);

}  // namespace platform::gdi
