// The saver window's procedure and the run-loop state that decides what a
// message does while the intro or a load runs a message loop of its own.
#pragma once

#include "platform/runtime.h"
#include "platform/types.h"

// The run-loop flags (0 or 1) and the rotation clock.
extern WORD IntroPending;      // the first background erase plays the intro
extern WORD IntroRunning;      // the intro owns the screen
extern WORD LoadInProgress;    // a load was started and has not succeeded
extern WORD ImageShown;        // a picture is loaded; timer ticks move it
extern WORD FirstLoadPending;  // the next qualifying erase loads "Current Image"
extern rtl::time_t32 LastChangeTime;

// The saver window's one timer.
inline constexpr UINT kSaverTimerId = 200;

// Hands every message it does not finish to SaverDefaultProc.
extern "C" LRESULT SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
