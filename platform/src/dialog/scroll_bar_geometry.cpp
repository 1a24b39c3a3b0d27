/*
 * Maps between positions in the range and pixels along the bar: the sizes are fixed once from the
 * client area, then the thumb's place, the drag position and the hit test all follow from them.
 */
#include "dialog/scroll_bar_geometry.h"

#include <algorithm>

namespace platform::dlg {

ScrollGeometry ScrollGeometry::Of(int width, int height) {
    ScrollGeometry g;
    g.width = width;
    g.height = height;
    // A short bar shares its height between the arrows: 16 by 20 gives arrows of 10, no trough and
    // so no thumb.
    g.arrow = std::max(0, std::min(width, height / 2));
    int trough = g.TroughBottom() - g.TroughTop();
    g.thumb = trough >= g.arrow && g.arrow > 0 ? g.arrow : 0;
    return g;
}

int ScrollGeometry::ThumbTop(int minimum, int maximum, int position) const {
    int travel = TroughBottom() - TroughTop() - thumb;
    if (maximum <= minimum || travel <= 0) return TroughTop();
    // Position 25 of 0 to 100 with a travel of 80 lies 20 below the trough's top.
    long offset = long(position - minimum) * travel / (maximum - minimum);
    return TroughTop() + int(offset);
}

int ScrollGeometry::PositionAt(int minimum, int maximum, int thumbTop) const {
    int travel = TroughBottom() - TroughTop() - thumb;
    if (maximum <= minimum || travel <= 0) return minimum;
    // A drag past either end holds at that end of the range.
    int offset = std::clamp(thumbTop - TroughTop(), 0, travel);
    // Rounded to the nearest position.
    long span = maximum - minimum;
    return minimum + int((long(offset) * span + travel / 2) / travel);
}

ScrollPart ScrollGeometry::PartAt(int y, int minimum, int maximum, int position) const {
    if (y < 0 || y >= height) return ScrollPart::None;
    if (y < TroughTop()) return ScrollPart::LineUp;
    if (y >= TroughBottom()) return ScrollPart::LineDown;
    if (maximum <= minimum || thumb == 0) return ScrollPart::None;
    int top = ThumbTop(minimum, maximum, position);
    if (y < top) return ScrollPart::PageUp;
    return y < top + thumb ? ScrollPart::Thumb : ScrollPart::PageDown;
}

}  // namespace platform::dlg
