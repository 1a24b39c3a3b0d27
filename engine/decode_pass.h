// One decode pass: the image file decoded at one scale straight into the
// packed DIB, its rows painted on the saver window in bands as they arrive.
#pragma once

#include "platform/types.h"

namespace quillom {

// Rows decoded between two band paints.
inline constexpr INT16 kBandRows = 26;

// 0 when the file cannot be opened or decoded; 1 for a pass that ran to its
// end, skipped its decode for size, or stopped for a quit request (which it
// answers by posting WM_CLOSE to `window`). A picture that cannot be held
// gives 1 when an earlier pass of the load left a whole picture in the DIB,
// else 0.
WORD DecodePass(HWND window, INT16 scale, INT16 colourMode);

// Called at the end of every pass, after it released what it held, with its
// scale and result (0: none); tests look at each pass's picture there.
using PassEndedProc = void (*)(INT16 scale, WORD result);
extern PassEndedProc passEnded;

}  // namespace quillom
