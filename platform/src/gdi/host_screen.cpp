// The screen as hosts and tests see it.
#include "platform/host_screen.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "gdi/nearest_colour.h"
#include "gdi/screen.h"

namespace platform {

using gdi::PixelFormat;
using gdi::ScreenSurface;

int ScreenWidth() { return ScreenSurface().Width(); }
int ScreenHeight() { return ScreenSurface().Height(); }
int ScreenDepth() { return gdi::ScreenIsIndexed() ? 8 : 24; }

void ResetScreen() { gdi::DropScreen(); }

std::uint64_t ScreenChangeCount() { return gdi::ScreenChanges(); }

void CopyScreenXrgb(std::uint32_t* dest, std::size_t pitchBytes) {
    const gdi::Surface& screen = ScreenSurface();
    auto* out = reinterpret_cast<std::uint8_t*>(dest);
    const std::size_t rowBytes = std::size_t(screen.Width()) * 4;
    if (screen.Format() == PixelFormat::Xrgb32) {
        for (int y = 0; y < screen.Height(); ++y) std::memcpy(out + pitchBytes * y, screen.Row32(y), rowBytes);
        return;
    }
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) colours[i] = gdi::XrgbOf(gdi::SystemPalette()[i]);
    for (int y = 0; y < screen.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + pitchBytes * y);
        const std::uint8_t* in = screen.Row(y);
        for (int x = 0; x < screen.Width(); ++x) row[x] = colours[in[x]];
    }
}

void LoadScreenXrgb(const std::uint32_t* source, std::size_t pitchBytes) {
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
                std::uint32_t colour = row[x] & 0xFFFFFF;
                auto [at, added] = nearest.try_emplace(colour, 0);
                if (added) at->second = std::uint8_t(search.Nearest(gdi::RgbOfXrgb(colour)));
                out[x] = at->second;
            }
        }
    }
    gdi::NoteScreenDrawn();
}

void CopyScreenRectXrgb(const RECT& rect, std::uint32_t* dest, std::size_t pitchBytes) {
    const gdi::Surface& screen = ScreenSurface();
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::array<std::uint32_t, 256> colours{};
    if (screen.Format() != PixelFormat::Xrgb32) {
        for (int i = 0; i < 256; ++i) colours[i] = gdi::XrgbOf(gdi::SystemPalette()[i]);
    }
    auto* out = reinterpret_cast<std::uint8_t*>(dest);
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(out + pitchBytes * std::size_t(row));
        const int y = rect.top + row;
        for (int col = 0; col < width; ++col) {
            const int x = rect.left + col;
            bool inside = x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height();
            if (!inside) {
                line[col] = 0;
            } else if (screen.Format() == PixelFormat::Xrgb32) {
                line[col] = screen.Row32(y)[x];
            } else {
                line[col] = colours[screen.Row(y)[x]];
            }
        }
    }
}

COLORREF ScreenPixel(int x, int y) {
    const gdi::Surface& screen = ScreenSurface();
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return 0;
    return gdi::ColourOfPixel(screen.Format(), screen.Get(x, y));
}

int ScreenIndex(int x, int y) {
    const gdi::Surface& screen = ScreenSurface();
    if (screen.Format() != PixelFormat::Indexed8) return -1;
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return -1;
    return static_cast<int>(screen.Get(x, y));
}

}  // namespace platform
