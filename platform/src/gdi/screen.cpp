/*
 * Holds the single screen surface with its palette, and tracks what changed on it. Nearly all
 * access goes through TheScreen, which builds the state on first use; ScreenSurface also paints a
 * pending desktop, while ScreenShape gives size and format without doing so. Drawing code reports
 * through NoteScreenDrawn, which feeds a change counter and a damage list that TakeScreenDamage
 * empties. The counters and the damage live outside the screen state, so they outlast DropScreen.
 */
#include "gdi/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/options.h"
#include "gdi/desktop.h"

namespace platform::gdi {
namespace {

// A new screen shows the desktop, which is painted when a pixel is first
// read or drawn, unless a call covers the whole screen first (the saver's
// window, the real desktop's picture): then it is never painted.
struct ScreenState {
    std::unique_ptr<Surface> surface;
    SystemColours palette{};
    // Kept apart from `palette` because the desktop may be painted after SetSystemPalette has
    // replaced that one.
    SystemColours initialPalette{};
    bool desktopPending = true;
};

std::unique_ptr<ScreenState>& State() {
    static std::unique_ptr<ScreenState> state;
    return state;
}

std::uint64_t& PaletteVersion() {
    static std::uint64_t version = 1;
    return version;
}

std::uint64_t& Changes() {
    static std::uint64_t changes = 0;
    return changes;
}

// What was drawn since the hosts last took it: a few boxes, or the whole
// screen. Many small boxes become their bounding box.
struct Damage {
    std::vector<Box> boxes;
    // Starts true, so the first TakeScreenDamage reports the whole screen. While it is set, boxes
    // are not collected.
    bool whole = true;
};

constexpr std::size_t kMostDamageBoxes = 32;

Damage& TheDamage() {
    static Damage damage;
    return damage;
}

void AddDamage(const Box& drawn) {
    Damage& d = TheDamage();
    if (d.whole || drawn.Empty()) return;
    for (const Box& b : d.boxes) {
        if (Intersect(b, drawn) == drawn) return;
    }
    // Boxes lying inside the new one go first, so the list holds no box that another covers.
    std::erase_if(d.boxes, [&](const Box& b) { return Intersect(b, drawn) == b; });
    d.boxes.push_back(drawn);
    if (d.boxes.size() <= kMostDamageBoxes) return;
    // The 33rd box collapses the list to one bounding box, which may include pixels nobody drew.
    Box all = d.boxes.front();
    for (const Box& b : d.boxes) all = Union(all, b);
    d.boxes.assign(1, all);
}

void DamageWhole() {
    TheDamage().whole = true;
    TheDamage().boxes.clear();
}

std::unique_ptr<ScreenState> MakeScreen() {
    const HostOptions& options = Options();
    const PixelFormat format = options.screenDepth == 8 ? PixelFormat::Indexed8 : PixelFormat::Xrgb32;
    auto state = std::make_unique<ScreenState>();
    state->surface = MakeSurface(format, std::max<int>(1, options.screenWidth), std::max<int>(1, options.screenHeight));
    if (!state->surface) {
        std::fprintf(stderr, "platform: no memory for a %dx%d screen, using 640x480\n", options.screenWidth,
                     options.screenHeight);
        state->surface = MakeSurface(format, 640, 480);
    }
    state->palette = InitialSystemPalette();
    state->initialPalette = state->palette;
    ++PaletteVersion();
    ++Changes();
    return state;
}

ScreenState& TheScreen() {
    auto& state = State();
    if (!state) state = MakeScreen();
    return *state;
}

}  // namespace

Surface& ScreenSurface() {
    ScreenState& screen = TheScreen();
    if (screen.desktopPending) {
        screen.desktopPending = false;
        // The flag is already cleared here, so a nested ScreenSurface call would return the
        // surface instead of painting again.
        PaintDesktop(*screen.surface, screen.initialPalette);
    }
    return *screen.surface;
}

const Surface& ScreenShape() { return *TheScreen().surface; }
bool ScreenDesktopPending() { return TheScreen().desktopPending; }
void CoverPendingDesktop() {
    ScreenState& screen = TheScreen();
    if (!screen.desktopPending) return;
    screen.desktopPending = false;
    screen.surface->WillOverwriteAll();
}

// Paints a separate surface and leaves the pending flag alone; null when there is no memory for
// it.
std::unique_ptr<Surface> PaintedDesktop() {
    const ScreenState& screen = TheScreen();
    std::unique_ptr<Surface> desktop =
        MakeSurface(screen.surface->Format(), screen.surface->Width(), screen.surface->Height());
    if (desktop) PaintDesktop(*desktop, screen.initialPalette);
    return desktop;
}

bool ScreenIsIndexed() { return ScreenShape().Format() == PixelFormat::Indexed8; }
const SystemColours& SystemPalette() { return TheScreen().palette; }

void SetSystemPalette(const SystemColours& colours) {
    TheScreen().palette = colours;
    ++PaletteVersion();
    ++Changes();
    // On an indexed screen new colours alter what untouched pixels show, so everything counts as
    // damaged; 32-bit pixels carry their own colour.
    if (ScreenIsIndexed()) DamageWhole();
}

void ResizeScreenSurface(int width, int height) {
    // Fetched through ScreenSurface so that a pending desktop is painted before its pixels are
    // copied.
    Surface& old = ScreenSurface();
    std::unique_ptr<Surface> resized = MakeSurface(old.Format(), std::max(1, width), std::max(1, height));
    if (!resized) return;  // no memory: the old size stays
    const int rows = std::min(old.Height(), resized->Height());
    const std::size_t bytes =
        std::size_t(std::min(old.Width(), resized->Width())) * std::size_t(BytesPerPixel(old.Format()));
    for (int y = 0; y < rows; ++y) std::memcpy(resized->Row(y), old.Row(y), bytes);
    // Destroys the old surface: `old` and any reference obtained earlier from ScreenSurface dangle
    // from here on.
    TheScreen().surface = std::move(resized);
    ++Changes();
    DamageWhole();
}

bool DrawScreenInto(std::uint32_t* pixels, int width, int height, std::size_t pitchBytes) {
    const Surface& shape = ScreenShape();
    // Size, pitch and format must match exactly, and the address must be aligned for 32-bit words;
    // otherwise the screen stays where it is.
    const bool fits = shape.Format() == PixelFormat::Xrgb32 && shape.Width() == width && shape.Height() == height &&
                      shape.Stride() == pitchBytes && reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0;
    if (!fits) return false;
    ScreenSurface().MoveToLentStorage(pixels);
    return true;
}

// Asks State() directly, so the question never creates a screen.
bool ScreenDrawnInto(const std::uint32_t* pixels) { return State() && State()->surface->DrawsIn(pixels); }

void TakeScreenBack(const std::uint32_t* pixels) {
    if (!ScreenDrawnInto(pixels)) return;
    try {
        // Moves the pixels out of the lent memory; if that allocation fails the screen is dropped,
        // so it no longer refers to that memory either way.
        State()->surface->MoveToOwnStorage();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "platform: no memory to keep the screen, starting it afresh\n");
        DropScreen();
    }
}

std::uint64_t SystemPaletteVersion() { return PaletteVersion(); }
void NoteScreenDrawn() {
    ++Changes();
    DamageWhole();
}

void NoteScreenDrawn(const Box& box) {
    ++Changes();
    // Clipped to the screen; a box wholly outside adds no damage, though the change counter has
    // still grown.
    AddDamage(Intersect(box, ScreenShape().Bounds()));
}

std::vector<Box> TakeScreenDamage() {
    Damage& d = TheDamage();
    std::vector<Box> boxes = d.whole ? std::vector<Box>{ScreenShape().Bounds()} : std::move(d.boxes);
    d = Damage{{}, false};
    return boxes;
}
std::uint64_t ScreenChanges() { return Changes(); }

COLORREF ColourOfPixel(PixelFormat format, DevicePixel pixel) {
    switch (format) {
        case PixelFormat::Mono:
            return pixel ? RGB(255, 255, 255) : RGB(0, 0, 0);
        case PixelFormat::Indexed8:
            // The mask keeps the index within 256 entries: pixel 0x1FF reads entry 255.
            return ColourOf(SystemPalette()[pixel & 0xFF]);
        case PixelFormat::Xrgb32:
            return ColourOf(RgbOfXrgb(pixel));
    }
    return 0;
}

void DropScreen() {
    State().reset();
    ReleaseSurfaceCache();
    // Counters advance rather than restart, so a value remembered from the dropped screen does not
    // match the next one.
    ++PaletteVersion();
    ++Changes();
    DamageWhole();
}

}  // namespace platform::gdi
