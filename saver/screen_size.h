// The saver window following a new screen size (a screen-saver daemon's
// window that was resized): the picture is fitted to the new size and loaded
// afresh, so it stays inside the screen.
#pragma once

#include "platform/types.h"

// WM_SIZE of the saver window. Inside a load or the intro the reload waits
// for the next timer tick.
void FollowScreenSize(HWND hwnd);

// The timer tick: a reload that had to wait runs now, once nothing else does.
void RunPendingReload(HWND hwnd);
