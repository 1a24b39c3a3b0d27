// The screen-split intro: what the screen shows splits into four quarters
// that slide apart towards the corners behind a growing black cross, until
// the screen is black. A close request stops it and is posted again.
#pragma once

#include "platform/types.h"

// Plays the intro on `hdc`, a device context of the saver window that the
// caller keeps. IntroRunning is set for its whole duration. When the memory
// device context or the capture bitmap cannot be made, nothing is drawn.
void ScreenSplitIntro(HDC hdc);

// Called after each frame is drawn, before its message drain, with the
// frame's offset D of the quarters; for tests that look at the frames.
using IntroFrameObserver = void (*)(INT16 offset);
// Installs `observer` (nullptr for none) and returns the one it replaces.
IntroFrameObserver SetIntroFrameObserver(IntroFrameObserver observer);
