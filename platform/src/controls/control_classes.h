// The window procedures of the controls of this folder, registered as
// classes of the platform when the library loads.
#pragma once

#include "platform/window.h"

namespace platform::controls {

inline constexpr const char* kScrollBarClass = "SCROLLBAR";

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform::controls
