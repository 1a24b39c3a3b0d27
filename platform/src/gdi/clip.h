// Clipping a drawing call once: a box against every clip box of its target.
#pragma once

#include "gdi/dc.h"

namespace platform::gdi {

// Calls `paint(part)` for the part of `box` inside each clip box.
template <class Paint>
void ForEachClipped(const DrawTarget& target, const Box& box, Paint&& paint) {
    if (box.Empty()) return;
    target.Touch(box);
    for (const Box& clip : target.clip) {
        const Box part = Intersect(box, clip);
        if (!part.Empty()) paint(part);
    }
}

inline void FillClipped(const DrawTarget& target, const Box& box, DevicePixel pixel) {
    ForEachClipped(target, box, [&](const Box& part) { target.surface->Fill(part, pixel); });
}

inline bool InsideClip(const DrawTarget& target, int x, int y) {
    target.Touch({x, y, x + 1, y + 1});
    for (const Box& clip : target.clip) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) return true;
    }
    return false;
}

}  // namespace platform::gdi
