// The screen: one surface of the host's size and depth, and on the 8-bit
// screen the system palette it is shown through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/colour.h"
#include "gdi/surface.h"

namespace platform::gdi {

using SystemColours = std::array<Rgb, kSystemPaletteSize>;

// The screen surface, made from Options() on first use, its desktop
// painted (the desktop is painted when the pixels are first needed).
Surface& ScreenSurface();
// The screen's size and format, without painting the desktop.
const Surface& ScreenShape();
bool ScreenIsIndexed();

// Whether the screen still shows the desktop that was never painted; a call
// about to overwrite every pixel drops it unpainted.
bool ScreenDesktopPending();
void CoverPendingDesktop();
// The desktop painted on a surface of the screen's size and format.
std::unique_ptr<Surface> PaintedDesktop();

// The system palette (meaningful on the 8-bit screen).
const SystemColours& SystemPalette();
// Replaces the system palette; the screen shows its pixels through the new one.
void SetSystemPalette(const SystemColours& colours);
// Grows whenever the system palette changes (also across screen resets), so
// caches of colour matches can tell when they are stale.
std::uint64_t SystemPaletteVersion();

// Drawing code calls this after it changed screen pixels: in `box`, or
// anywhere on the screen.
void NoteScreenDrawn(const Box& box);
void NoteScreenDrawn();
std::uint64_t ScreenChanges();

// The boxes drawn in since the last call (the whole screen when what
// changed is not known by box, or after a palette change on the 8-bit
// screen); the next call starts afresh.
std::vector<Box> TakeScreenDamage();

// Gives the screen a new size, keeping its palette and the pixels where the
// old and the new size overlap (the rest is black).
void ResizeScreenSurface(int width, int height);

// The true-colour screen drawn in memory a host lends (see host_screen.h).
bool DrawScreenInto(std::uint32_t* pixels, int width, int height, std::size_t pitchBytes);
bool ScreenDrawnInto(const std::uint32_t* pixels);
void TakeScreenBack(const std::uint32_t* pixels);

// Forgets the screen and its palette (and frees the cached pixel buffers);
// the next use makes them afresh.
void DropScreen();

// The colour a device pixel of a surface format shows.
COLORREF ColourOfPixel(PixelFormat format, DevicePixel pixel);

}  // namespace platform::gdi
