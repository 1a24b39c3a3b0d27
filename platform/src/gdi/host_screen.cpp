// The screen as hosts and tests see it.
#include "platform/host_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "gdi/nearest_colour.h"
#include "gdi/screen.h"

namespace platform {

using gdi::PixelFormat;
using gdi::ScreenSurface;

int ScreenWidth() { return gdi::ScreenShape().Width(); }
int ScreenHeight() { return gdi::ScreenShape().Height(); }
// A true-colour screen reports 24, its colour bits, although its surface stores each pixel as a
// 32-bit word.
int ScreenDepth() { return gdi::ScreenIsIndexed() ? 8 : 24; }

void ResetScreen() { gdi::DropScreen(); }

std::uint64_t ScreenChangeCount() { return gdi::ScreenChanges(); }

bool DrawScreenInto(std::uint32_t* pixels, int width, int height, std::size_t pitchBytes) {
    return gdi::DrawScreenInto(pixels, width, height, pitchBytes);
}
bool ScreenDrawnInto(const std::uint32_t* pixels) { return gdi::ScreenDrawnInto(pixels); }
void TakeScreenBack(const std::uint32_t* pixels) { gdi::TakeScreenBack(pixels); }

// Both pitches here are in bytes, so rows of `dest` may be padded; the padding is left untouched.
void CopyScreenXrgb(std::uint32_t* dest, std::size_t pitchBytes) {
    CopyScreenRectXrgb({0, 0, INT16(ScreenWidth()), INT16(ScreenHeight())}, dest, pitchBytes);
}

std::vector<RECT> TakeScreenDamage() {
    std::vector<RECT> rects;
    for (const gdi::Box& b : gdi::TakeScreenDamage())
        rects.push_back({INT16(b.left), INT16(b.top), INT16(b.right), INT16(b.bottom)});
    return rects;
}

// Replaces the whole screen, so `source` must hold ScreenHeight() rows of ScreenWidth() pixels,
// `pitchBytes` apart.
void LoadScreenXrgb(const std::uint32_t* source, std::size_t pitchBytes) {
    gdi::CoverPendingDesktop();
    gdi::Surface& screen = ScreenSurface();
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    const std::size_t rowBytes = std::size_t(screen.Width()) * 4;
    if (screen.Format() == PixelFormat::Xrgb32) {
        for (int y = 0; y < screen.Height(); ++y) std::memcpy(screen.Row32(y), in + pitchBytes * y, rowBytes);
    } else {
        // Desktops repeat their colours: each distinct one is searched once.
        const gdi::ColourSearch search(gdi::SystemPalette().data(), 256);
        std::unordered_map<std::uint32_t, std::uint8_t> nearest;
        for (int y = 0; y < screen.Height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(in + pitchBytes * y);
            std::uint8_t* out = screen.Row(y);
            for (int x = 0; x < screen.Width(); ++x) {
                // The top byte of an XRGB word carries no colour; masking it keeps words that
                // differ only there from becoming separate keys.
                std::uint32_t colour = row[x] & 0xFFFFFF;
                // The 0 is a placeholder: `added` is true only for a colour not met before, and
                // the search then overwrites it.
                auto [at, added] = nearest.try_emplace(colour, 0);
                // The search was built over the system palette in order, so the position it
                // returns is already the pixel value to store.
                if (added) at->second = std::uint8_t(search.Nearest(gdi::RgbOfXrgb(colour)));
                out[x] = at->second;
            }
        }
    }
    gdi::NoteScreenDrawn();
}

// `dest` receives the full rectangle with rect's top-left pixel first; parts lying off the screen
// come out as 0 (black).
void CopyScreenRectXrgb(const RECT& rect, std::uint32_t* dest, std::size_t pitchBytes) {
    const gdi::Surface& screen = ScreenSurface();
    const bool indexed = screen.Format() != PixelFormat::Xrgb32;
    std::array<std::uint32_t, 256> colours{};
    if (indexed) {
        // Converting the palette once per call leaves a single table lookup for each pixel below.
        for (int i = 0; i < 256; ++i) colours[i] = gdi::XrgbOf(gdi::SystemPalette()[i]);
    }
    const int width = rect.right - rect.left;
    // An empty or reversed width writes nothing; a reversed height does the same because the row
    // loop never runs.
    if (width <= 0) return;
    // The columns on the screen, as offsets into each output row.
    const int from = std::clamp(-rect.left, 0, std::max(width, 0));
    // Columns [from, to) are on the screen. With a 640-pixel screen, left -10 and right 20 give
    // width 30, from 10, to 30; left 630 and right 650 give from 0, to 10. A rectangle wholly to
    // one side gives from == to, so the two fills blacken the entire row.
    const int to = std::clamp(screen.Width() - rect.left, from, std::max(width, 0));
    auto* out = reinterpret_cast<std::uint8_t*>(dest);
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(out + pitchBytes * std::size_t(y - rect.top));
        if (y < 0 || y >= screen.Height()) {
            std::fill(line, line + width, 0u);
            continue;
        }
        std::fill(line, line + from, 0u);
        std::fill(line + to, line + width, 0u);
        const int x = rect.left + from;
        if (!indexed) {
            std::memcpy(line + from, screen.Row32(y) + x, std::size_t(to - from) * 4);
            continue;
        }
        const std::uint8_t* in = screen.Row(y) + x;
        for (int i = 0; i < to - from; ++i) line[from + i] = colours[in[i]];
    }
}

// Outside the screen the result is 0, which a caller cannot tell from a black pixel.
COLORREF ScreenPixel(int x, int y) {
    const gdi::Surface& screen = ScreenSurface();
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return 0;
    return gdi::ColourOfPixel(screen.Format(), screen.Get(x, y));
}

// -1 means either a true-colour screen or a point outside it; 0 is a valid index.
int ScreenIndex(int x, int y) {
    const gdi::Surface& screen = ScreenSurface();
    if (screen.Format() != PixelFormat::Indexed8) return -1;
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return -1;
    return static_cast<int>(screen.Get(x, y));
}

}  // namespace platform
