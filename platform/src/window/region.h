// Regions as lists of non-overlapping rectangles (right and bottom edges
// excluded), enough for update regions and visible regions of a few windows.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::wm {

using Region = std::vector<RECT>;

bool IsEmpty(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT OffsetRectBy(const RECT& r, int dx, int dy);
bool ContainsPoint(const RECT& r, POINT p);

// The smallest rectangle holding every part of the region (empty: all 0).
RECT Bounds(const Region& region);

// region ∩ clip.
Region IntersectRegion(const Region& region, const RECT& clip);
// region ∩ other.
Region IntersectRegions(const Region& region, const Region& other);
// region − cut.
Region SubtractRect(const Region& region, const RECT& cut);
// region ∪ add, kept free of overlaps; a region of very many pieces becomes
// its bounding box (which holds all of it).
void AddRect(Region& region, const RECT& add);
Region OffsetRegion(const Region& region, int dx, int dy);

}  // namespace platform::wm
