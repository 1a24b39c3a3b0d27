/*
 * Paints a fixed scene scaled to the screen's size: a vertical gradient, three discs and two
 * panels, with later shapes covering earlier ones. Paint hides the pixel format, giving palette
 * indices on an 8-bit screen and XRGB words otherwise. Both forms show the same colours only while
 * the screen's palette matches InitialSystemPalette, which is built from the same RampColour and
 * static colours.
 */
#include "gdi/desktop.h"

namespace platform::gdi {
namespace {

constexpr int kRampFirst = kStaticHalf;
// The ramp fills the 236 entries between the two static halves, 10 to 245.
constexpr int kRampCount = kSystemPaletteSize - kStaticColourCount;

Rgb RampColour(int step) {
    // From a deep blue to a teal.
    const int last = kRampCount - 1;
    // Multiplies before dividing to keep the integer steps fine: step 0 gives (0, 40, 90), step
    // 117 gives (0, 94, 119) and step 235 gives (0, 150, 150).
    return {BYTE(0), BYTE(40 + 110 * step / last), BYTE(90 + 60 * step / last)};
}

// A pixel value of the desktop: a ramp step or a static colour.
struct Paint {
    const Surface& screen;
    const SystemColours& palette;

    DevicePixel Ramp(int step) const {
        if (screen.Format() == PixelFormat::Indexed8) return DevicePixel(kRampFirst + step);
        return XrgbOf(RampColour(step));
    }
    DevicePixel Static(int i) const {
        if (screen.Format() == PixelFormat::Indexed8) return DevicePixel(StaticIndex(i));
        return XrgbOf(kStaticColours[i]);
    }
};

void PaintGradient(Surface& screen, const Paint& paint) {
    const int h = screen.Height();
    for (int y = 0; y < h; ++y) {
        // Spreads the ramp over the height: on 480 rows, row 0 gets step 0, row 240 step 117 and
        // row 479 step 235. The test avoids dividing by zero on a one-row screen.
        const int step = h > 1 ? y * (kRampCount - 1) / (h - 1) : 0;
        screen.Fill({0, y, screen.Width(), y + 1}, paint.Ramp(step));
    }
}

void PaintDisc(Surface& screen, int cx, int cy, int radius, DevicePixel pixel) {
    // Boxes exclude their right and bottom edges, hence the + 1: radius 2 spans 5 pixels. Clipping
    // to the screen keeps Put inside the surface.
    const Box bounds = Intersect(screen.Bounds(), {cx - radius, cy - radius, cx + radius + 1, cy + radius + 1});
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            if (dx * dx + dy * dy <= radius * radius) screen.Put(x, y, pixel);
        }
    }
}

// A small window-like panel: a frame, a title bar and a face.
void PaintPanel(Surface& screen, const Paint& paint, const Box& box) {
    // Positions in kStaticColours, not palette entries: Static turns 19 into entry 255 on an 8-bit
    // screen.
    constexpr int kBlack = 0, kNavy = 4, kSilver = 7, kWhite = 19;
    const Box clipped = Intersect(screen.Bounds(), box);
    screen.Fill(clipped, paint.Static(kBlack));
    const Box face{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    screen.Fill(Intersect(screen.Bounds(), face), paint.Static(kSilver));
    // An eighth of the panel's height, so 20 rows for a panel of 160, but at least 4.
    const int titleHeight = std::max(4, box.Height() / 8);
    screen.Fill(Intersect(screen.Bounds(), {face.left, face.top, face.right, face.top + titleHeight}),
                paint.Static(kNavy));
    const Box page{face.left + 4, face.top + titleHeight + 4, face.right - 4, face.bottom - 4};
    screen.Fill(Intersect(screen.Bounds(), page), paint.Static(kWhite));
}

}  // namespace

SystemColours InitialSystemPalette() {
    SystemColours colours{};
    for (int i = 0; i < kStaticColourCount; ++i) colours[StaticIndex(i)] = kStaticColours[i];
    for (int step = 0; step < kRampCount; ++step) colours[kRampFirst + step] = RampColour(step);
    return colours;
}

void PaintDesktop(Surface& screen, const SystemColours& palette) {
    const Paint paint{screen, palette};
    constexpr int kSkyBlue = 9, kCream = 10, kYellow = 15;
    const int w = screen.Width();
    const int h = screen.Height();
    screen.WillOverwriteAll();  // the gradient covers every pixel
    PaintGradient(screen, paint);
    PaintDisc(screen, w * 4 / 5, h / 5, std::max(2, h / 8), paint.Static(kCream));
    // Same centre as the disc before it but smaller, so a cream ring stays visible: on 480 rows
    // the radii are 60 and 40.
    PaintDisc(screen, w * 4 / 5, h / 5, std::max(1, h / 12), paint.Static(kYellow));
    PaintDisc(screen, w / 6, h * 3 / 4, std::max(2, h / 6), paint.Static(kSkyBlue));
    PaintPanel(screen, paint, {w / 4, h / 4, w / 4 + w / 3, h / 4 + h / 3});
    // Overlaps the first panel's lower right corner and must be painted after it to lie on top.
    PaintPanel(screen, paint, {w / 2, h / 2, w / 2 + w / 4, h / 2 + h / 4});
}

}  // namespace platform::gdi
