/*
 * Computes with regions as plain lists of rectangles. Everything rests on two steps:
 * IntersectRects finds an overlap, and AppendDifference splits a rectangle around it. AddRect uses
 * the second to cut a new rectangle by the parts already there, which keeps the list free of
 * overlaps. Coordinates are worked out as int and clamped when stored.
 */
#include "window/region.h"

#include <algorithm>

namespace platform::wm {
namespace {

constexpr std::size_t kMostPieces = 64;

// Saturates instead of wrapping: 32760 moved by 20 becomes 32767, not a negative number.
INT16 Clamp16(int v) { return static_cast<INT16>(std::clamp(v, -32768, 32767)); }

RECT MakeRect(int left, int top, int right, int bottom) {
    return {Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom)};
}

// Appends the parts of `piece` outside `cut` (at most four bands).
void AppendDifference(Region& out, const RECT& piece, const RECT& cut) {
    RECT overlap = IntersectRects(piece, cut);
    if (IsEmpty(overlap)) {
        out.push_back(piece);
        return;
    }
    // The top and bottom bands take the full width, the side bands only the overlap's height, so
    // none overlap. Cutting 3,3,6,6 from 0,0,10,10 leaves 0,0,10,3, then 0,6,10,10, then 0,3,3,6
    // and 6,3,10,6.
    if (piece.top < overlap.top) out.push_back(MakeRect(piece.left, piece.top, piece.right, overlap.top));
    if (overlap.bottom < piece.bottom) out.push_back(MakeRect(piece.left, overlap.bottom, piece.right, piece.bottom));
    if (piece.left < overlap.left) out.push_back(MakeRect(piece.left, overlap.top, overlap.left, overlap.bottom));
    if (overlap.right < piece.right) out.push_back(MakeRect(overlap.right, overlap.top, piece.right, overlap.bottom));
}

bool Encloses(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

// An inverted rectangle counts as empty too, so callers may shrink one past its middle.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet would give an inverted result; it is returned as all 0 instead.
    return IsEmpty(r) ? RECT{} : r;
}

RECT OffsetRectBy(const RECT& r, int dx, int dy) {
    return MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

bool ContainsPoint(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT Bounds(const Region& region) {
    RECT out{};
    // Without this flag the zero rectangle in `out` would pull the bounds to 0,0.
    bool first = true;
    for (const RECT& r : region) {
        if (IsEmpty(r)) continue;
        if (first) {
            out = r;
            first = false;
            continue;
        }
        out = {std::min(out.left, r.left), std::min(out.top, r.top), std::max(out.right, r.right),
               std::max(out.bottom, r.bottom)};
    }
    return out;
}

Region IntersectRegion(const Region& region, const RECT& clip) {
    Region out;
    for (const RECT& r : region) {
        RECT part = IntersectRects(r, clip);
        if (!IsEmpty(part)) out.push_back(part);
    }
    return out;
}

Region IntersectRegions(const Region& region, const Region& other) {
    Region out;
    // Pieces of the result do not overlap as long as neither input has overlaps of its own.
    for (const RECT& r : other) {
        Region part = IntersectRegion(region, r);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Region SubtractRect(const Region& region, const RECT& cut) {
    if (IsEmpty(cut)) return region;
    Region out;
    for (const RECT& r : region) AppendDifference(out, r, cut);
    return out;
}

void AddRect(Region& region, const RECT& add) {
    if (IsEmpty(add)) return;
    // Parts already inside `add` are dropped, so repeated invalidation of the
    // same area keeps the list short.
    Region kept;
    // What is left of `fresh` is the part not yet covered: adding 5,0,15,10 to a region of
    // 0,0,10,10 appends just 10,0,15,10.
    Region fresh{add};
    for (const RECT& r : region) {
        if (Encloses(add, r)) continue;
        kept.push_back(r);
        fresh = SubtractRect(fresh, r);
    }
    kept.insert(kept.end(), fresh.begin(), fresh.end());
    // A region cut into too many pieces becomes its bounding box: painting
    // a little more is harmless, a list that keeps growing is not.
    if (kept.size() > kMostPieces) kept = {Bounds(kept)};
    region = std::move(kept);
}

Region OffsetRegion(const Region& region, int dx, int dy) {
    Region out;
    out.reserve(region.size());
    for (const RECT& r : region) out.push_back(OffsetRectBy(r, dx, dy));
    return out;
}

}  // namespace platform::wm
