/*
 * Saves a rectangle of the screen and later restores the requested parts of it. A copy either
 * holds pixels in the screen's format or, while the desktop is unpainted, merely records that
 * fact, which spares both the painting and the memory. Restoring then paints a separate desktop as
 * the source if the screen has been touched since, and reports each restored box as drawn.
 */
#include "gdi/screen_area.h"

#include <cstring>

#include "gdi/screen.h"

namespace platform::gdi {
namespace {

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Does no clipping: both rectangles must lie inside their surfaces, and both formats must have the
// same pixel size.
void CopyRows(const Surface& from, int fromX, int fromY, Surface& to, int toX, int toY, int width, int height) {
    const std::size_t bytes = std::size_t(width) * std::size_t(BytesPerPixel(from.Format()));
    const std::size_t offsetFrom = std::size_t(fromX) * std::size_t(BytesPerPixel(from.Format()));
    const std::size_t offsetTo = std::size_t(toX) * std::size_t(BytesPerPixel(to.Format()));
    for (int y = 0; y < height; ++y) std::memcpy(to.Row(toY + y) + offsetTo, from.Row(fromY + y) + offsetFrom, bytes);
}

}  // namespace

ScreenArea CopyScreenArea(const RECT& rect) {
    const Box box = Intersect(BoxOf(rect), ScreenShape().Bounds());
    ScreenArea area;
    area.rect = {INT16(box.left), INT16(box.top), INT16(box.right), INT16(box.bottom)};
    if (box.Empty()) return area;
    // Has to come before ScreenSurface, which would paint the desktop.
    if (ScreenDesktopPending()) {
        area.desktop = true;
        return area;
    }
    Surface& screen = ScreenSurface();
    area.pixels = MakeSurface(screen.Format(), box.Width(), box.Height());
    if (!area.pixels) return area;
    area.pixels->WillOverwriteAll();
    CopyRows(screen, box.left, box.top, *area.pixels, 0, 0, box.Width(), box.Height());
    return area;
}

void PasteScreenArea(const ScreenArea& area, const std::vector<RECT>& parts) {
    if (area.desktop && ScreenDesktopPending()) return;  // nothing was drawn over it
    std::unique_ptr<Surface> desktop = area.desktop ? PaintedDesktop() : nullptr;
    const Surface* kept = area.desktop ? desktop.get() : area.pixels.get();
    // The desktop's pixels lie at their screen places, kept ones from the area's corner.
    const int fromX = area.desktop ? 0 : area.rect.left, fromY = area.desktop ? 0 : area.rect.top;
    Surface& screen = ScreenSurface();
    // Nothing is restored when the copy has no pixels or the screen has since been remade in
    // another format.
    if (!kept || kept->Format() != screen.Format()) return;
    // Cut again because the screen may have become smaller since the copy.
    const Box keptBox = Intersect(BoxOf(area.rect), screen.Bounds());
    for (const RECT& r : parts) {
        const Box part = Intersect(BoxOf(r), keptBox);
        if (part.Empty()) continue;
        // For an area starting at x 100, a part at x 120 reads column 20 of kept pixels but column
        // 120 of the desktop.
        CopyRows(*kept, part.left - fromX, part.top - fromY, screen, part.left, part.top, part.Width(), part.Height());
        NoteScreenDrawn(part);
    }
}

}  // namespace platform::gdi
