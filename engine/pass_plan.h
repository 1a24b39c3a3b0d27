// Which scales a progressive load decodes: its size checks decide them from
// the picture's size alone, so a worker can know them before the passes run.
#pragma once

#include "platform/types.h"
#include "shown_size.h"

namespace quillom {

// Whether the progressive load of a `width` × `height` picture shown at
// `shown` decodes at `scale` (8, 4, 1 or 2): 1/8 always; 1/4 and full size
// unless they skip for size; half size once a pass has skipped.
bool ProgressiveLoadDecodes(INT16 scale, ShownSize shown, WORD width, WORD height);

}  // namespace quillom
