#include "gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Box Offset(const Box& box, int dx, int dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

namespace {

// Rows start on 4-byte boundaries, like DIB rows.
std::size_t StrideFor(PixelFormat format, int width) {
    return (std::size_t(width) * BytesPerPixel(format) + 3) & ~std::size_t(3);
}

constexpr std::size_t kPage = 4096;
constexpr std::size_t kCacheLine = 64;

std::unique_ptr<std::uint32_t[], Surface::AlignedDelete> AllocateWords(std::size_t count) {
    const std::size_t alignment = count * 4 >= 16 * kPage ? kPage : kCacheLine;
    auto* words = static_cast<std::uint32_t*>(::operator new[](count * 4, std::align_val_t(alignment)));
    std::fill_n(words, count, 0u);
    return {words, Surface::AlignedDelete{alignment}};
}

}  // namespace

Surface::Surface(PixelFormat format, int width, int height)
    : format_(format),
      width_(width),
      height_(height),
      stride_(StrideFor(format, width)),
      words_(AllocateWords(stride_ / 4 * std::size_t(height))) {}

DevicePixel Surface::Get(int x, int y) const {
    if (format_ == PixelFormat::Xrgb32) return Row32(y)[x];
    return Row(y)[x];
}

void Surface::Put(int x, int y, DevicePixel pixel) {
    if (format_ == PixelFormat::Xrgb32) {
        Row32(y)[x] = pixel;
    } else {
        Row(y)[x] = static_cast<std::uint8_t>(pixel);
    }
}

void Surface::Fill(const Box& box, DevicePixel pixel) {
    if (box.Empty()) return;
    const std::size_t count = std::size_t(box.Width());
    for (int y = box.top; y < box.bottom; ++y) {
        if (format_ == PixelFormat::Xrgb32) {
            std::fill_n(Row32(y) + box.left, count, pixel);
        } else {
            std::memset(Row(y) + box.left, static_cast<int>(pixel & 0xFF), count);
        }
    }
}

std::unique_ptr<Surface> MakeSurface(PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (StrideFor(format, width) * std::size_t(height) > kMaxSurfaceBytes) return nullptr;
    try {
        return std::make_unique<Surface>(format, width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace platform::gdi
