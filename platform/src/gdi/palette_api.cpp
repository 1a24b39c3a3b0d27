// Logical palettes: creating, selecting, realizing and reading them.
#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/device_colour.h"
#include "gdi/palette_match.h"
#include "gdi/realize.h"
#include "gdi/screen.h"
#include "gdi/window_dc.h"
#include "platform/window.h"
#include "window/window_internal.h"

using namespace platform::gdi;

namespace {

constexpr std::size_t kMaxPaletteEntries = 1024;

void SendToTopLevelWindows(UINT message, HWND realizer) {
    for (HWND window : platform::wm::TopLevelWindows()) {
        // The handler of an earlier message may have destroyed a window that comes later in the
        // list.
        if (IsWindow(window)) SendMessage(window, message, realizer.value, 0);
    }
}

// Entries past the end of `before` count as changed, so an empty `before` counts them all. Going
// from {1, 2} to {1, 5, 7} gives 2: one entry that differs and one that is new.
UINT CountChanged(const std::vector<BYTE>& before, const std::vector<BYTE>& after) {
    UINT changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before[i] != after[i]) ++changed;
    }
    return changed;
}

// Raising the serial is what makes the caches keyed by it stale, among them the 5-5-5 table that
// Nearest555 fills.
void SetMapping(Palette& palette, std::vector<BYTE> mapping) {
    palette.mapping = std::move(mapping);
    palette.mapped = true;
    ++palette.mappingSerial;
}

UINT RealizeInBackground(Palette& palette) {
    // Copied first, since MapToNearest overwrites the mapping in place. A palette not mapped yet
    // starts from an empty list.
    const std::vector<BYTE> before = palette.mapped ? palette.mapping : std::vector<BYTE>();
    MapToNearest(palette);
    return CountChanged(before, palette.mapping);
}

// The order matters. Windows hear WM_PALETTEISCHANGING before the new system palette is set, and
// WM_PALETTECHANGED only after both the new mapping and the new system palette are in place, so a
// repaint in answer uses the new colours. When the system palette stays the same neither message
// is sent, but the mapping is still replaced.
UINT RealizeInForeground(Palette& palette, HWND realizer) {
    const std::vector<BYTE> before = palette.mapped ? palette.mapping : std::vector<BYTE>();
    Realization realization = RealizeForeground(palette.entries, SystemPalette());
    const UINT changed = CountChanged(before, realization.mapping);
    const bool systemChanges = realization.system != SystemPalette();
    if (systemChanges) SendToTopLevelWindows(WM_PALETTEISCHANGING, realizer);
    SetMapping(palette, std::move(realization.mapping));
    if (systemChanges) {
        SetSystemPalette(realization.system);
        SendToTopLevelWindows(WM_PALETTECHANGED, realizer);
    }
    return changed;
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* logical) {
    if (!logical || logical->palNumEntries == 0 || logical->palNumEntries > kMaxPaletteEntries) return HPALETTE();
    auto palette = std::make_unique<Palette>();
    // The entries are copied, so the caller may free `logical` afterwards.
    palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    return HPALETTE(Register(std::move(palette)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !Find<Palette>(palette)) return HPALETTE();
    const HPALETTE previous = dc->attributes.palette;
    dc->attributes.palette = palette;
    // Only remembered here; RealizePalette reads it to choose between a background and a
    // foreground realization.
    dc->attributes.paletteBackground = forceBackground != FALSE;
    NoteSelected(palette, previous);
    return previous;
}

UINT RealizePalette(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    Palette& palette = PaletteOf(*dc);
    // The default palette is the static colours, always in place; on the
    // true-colour screen palettes change nothing.
    if (palette.stock || !ScreenIsIndexed()) return 0;
    if (dc->attributes.paletteBackground) return RealizeInBackground(palette);
    return RealizeInForeground(palette, dc->window);
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    Palette* palette = Find<Palette>(handle);
    if (!palette) return 0;
    const std::size_t size = palette->entries.size();
    if (!entries) return static_cast<UINT>(size);
    // Keeps the unsigned subtraction below from wrapping. With 16 entries, a start of 14 and a
    // count of 5, the caller gets 2.
    if (start >= size) return 0;
    const std::size_t n = std::min<std::size_t>(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return static_cast<UINT>(n);
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!FindDC(hdc) || !ScreenIsIndexed()) return 0;
    if (!entries) return kSystemPaletteSize;
    if (start >= kSystemPaletteSize) return 0;
    const UINT n = std::min<UINT>(count, UINT(kSystemPaletteSize - start));
    const SystemColours& system = SystemPalette();
    for (UINT i = 0; i < n; ++i) {
        const Rgb c = system[start + i];
        entries[i] = {c.r, c.g, c.b, 0};
    }
    return n;
}

// The result is an index into the logical palette, not the system one, and the lowest index wins a
// tie. The plain loop covers palettes of up to 1024 entries; ColourSearch would ignore those past
// the first 256.
UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
    Palette* palette = Find<Palette>(handle);
    if (!palette || palette->entries.empty()) return UINT(CLR_INVALID);
    const Rgb target = RgbOf(PlainRgb(colour));
    UINT best = 0;
    int bestDistance = INT_MAX;
    for (std::size_t i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        const int d = DistanceSquared({e.peRed, e.peGreen, e.peBlue}, target);
        if (d < bestDistance) {
            best = static_cast<UINT>(i);
            bestDistance = d;
        }
    }
    return best;
}
