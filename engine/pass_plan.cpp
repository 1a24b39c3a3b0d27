#include "pass_plan.h"

#include "engine_state.h"

namespace quillom {

bool ProgressiveLoadDecodes(INT16 scale, ShownSize shown, WORD width, WORD height) {
    if (scale == kScaleEighth) return true;
    bool quarter = !TooLargeForShownSize(shown, width, height, kScaleQuarter);
    if (scale == kScaleQuarter) return quarter;
    // Once a pass has skipped, the next makes no size check.
    bool full = !quarter || !TooLargeForShownSize(shown, width, height, kScaleFull);
    if (scale == kScaleFull) return full;
    return scale == kScaleHalf && !(quarter && full);
}

}  // namespace quillom
