// Where the parts of a vertical scroll bar are: an arrow button at each end,
// the trough between them and a square thumb in the trough, placed by the
// position within the range.
#pragma once

#include "platform/types.h"

namespace platform::dlg {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollGeometry {
    int width = 0;
    int height = 0;
    int arrow = 0;  // the height of each arrow button
    int thumb = 0;  // the thumb's side; 0 when there is no room for it

    static ScrollGeometry Of(int width, int height);

    int TroughTop() const { return arrow; }
    int TroughBottom() const { return height - arrow; }
    // Where the thumb's top is for `position` within minimum..maximum.
    int ThumbTop(int minimum, int maximum, int position) const;
    // The position whose thumb top is nearest `thumbTop`.
    int PositionAt(int minimum, int maximum, int thumbTop) const;
    // The part at `y`; the thumb only where there is one (an empty range
    // has none).
    ScrollPart PartAt(int y, int minimum, int maximum, int position) const;
};

}  // namespace platform::dlg
