// The screen under a shown top-level window of a CS_SAVEBITS class (dialogs,
// message boxes, menus) is kept while the window is up. When it goes and
// nothing has drawn there from below meanwhile, the kept pixels come back
// and the windows below are not asked to paint again.
#pragma once

#include "platform/types.h"
#include "window/region.h"

namespace platform::wm {

// The window is about to show: keeps what is under it.
void SaveBitsUnder(HWND hwnd);

// The window is going off the screen: puts back what it covered (the parts
// in `uncovered`) and returns true, or false when the kept pixels are no
// longer what belongs there.
bool RestoreBitsUnder(HWND hwnd, const Region& uncovered);

// The window moved or is destroyed: what was kept is dropped.
void ForgetBitsUnder(HWND hwnd);

// Forgets everything kept (a fresh window manager).
void ClearSavedBits();

}  // namespace platform::wm
