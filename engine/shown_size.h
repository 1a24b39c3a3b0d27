// The size at which a picture is shown in the box of xMax by yMax pixels, and
// the test that skips a decode far larger than that size.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace quillom {

struct ShownSize {
    INT16 width = 0;
    INT16 height = 0;
};

// A picture that fits is shown as it is, or enlarged when `stretchToMax` is
// set; a larger one is shrunk to the box, keeping its proportions. Sizes are
// at least 1 pixel and at most 32 767.
ShownSize ComputeShownSize(WORD width, WORD height, INT16 xMax, INT16 yMax, bool stretchToMax);

// True when both shown dimensions are below half the picture's size at
// `scale`: a decode at half that scale gives all the detail the screen shows.
bool TooLargeForShownSize(ShownSize shown, WORD width, WORD height, INT16 scale);

}  // namespace quillom
