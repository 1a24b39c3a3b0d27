#include "gdi/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/options.h"
#include "gdi/desktop.h"

namespace platform::gdi {
namespace {

struct ScreenState {
    std::unique_ptr<Surface> surface;
    SystemColours palette{};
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
    PaintDesktop(*state->surface, state->palette);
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

Surface& ScreenSurface() { return *TheScreen().surface; }
bool ScreenIsIndexed() { return ScreenSurface().Format() == PixelFormat::Indexed8; }
const SystemColours& SystemPalette() { return TheScreen().palette; }

void SetSystemPalette(const SystemColours& colours) {
    TheScreen().palette = colours;
    ++PaletteVersion();
    ++Changes();
}

void ResizeScreenSurface(int width, int height) {
    Surface& old = ScreenSurface();
    std::unique_ptr<Surface> resized = MakeSurface(old.Format(), std::max(1, width), std::max(1, height));
    if (!resized) return;  // no memory: the old size stays
    const int rows = std::min(old.Height(), resized->Height());
    const std::size_t bytes =
        std::size_t(std::min(old.Width(), resized->Width())) * std::size_t(BytesPerPixel(old.Format()));
    for (int y = 0; y < rows; ++y) std::memcpy(resized->Row(y), old.Row(y), bytes);
    TheScreen().surface = std::move(resized);
    ++Changes();
}

std::uint64_t SystemPaletteVersion() { return PaletteVersion(); }
void NoteScreenDrawn() { ++Changes(); }
std::uint64_t ScreenChanges() { return Changes(); }

COLORREF ColourOfPixel(PixelFormat format, DevicePixel pixel) {
    switch (format) {
        case PixelFormat::Mono:
            return pixel ? RGB(255, 255, 255) : RGB(0, 0, 0);
        case PixelFormat::Indexed8:
            return ColourOf(SystemPalette()[pixel & 0xFF]);
        case PixelFormat::Xrgb32:
            return ColourOf(RgbOfXrgb(pixel));
    }
    return 0;
}

void DropScreen() {
    State().reset();
    ReleaseSurfaceCache();
    ++PaletteVersion();
    ++Changes();
}

}  // namespace platform::gdi
