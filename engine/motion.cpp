// MOVETHEWINDOW: one motion step of the shown picture per timer tick.
#include "quillom/quillom.h"

// The motion step and its redraw are not built yet: the picture stays where
// the load put it, and the call reports that no step was made.
extern "C" WORD MOVETHEWINDOW(HWND) { return 0; }
