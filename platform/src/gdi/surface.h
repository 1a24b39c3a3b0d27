// Pixel surfaces: the screen and every bitmap are one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/types.h"

namespace platform::gdi {

// Mono: one byte per pixel holding 0 (black) or 1 (white).
// Indexed8: one byte per pixel holding a system palette index.
// Xrgb32: one 32-bit word per pixel, 0x00RRGGBB.
enum class PixelFormat : BYTE { Mono, Indexed8, Xrgb32 };

constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Xrgb32 ? 4 : 1; }

// A device pixel value: an index for Mono and Indexed8, 0x00RRGGBB for Xrgb32.
using DevicePixel = std::uint32_t;

// A rectangle in device coordinates, right and bottom excluded. 32-bit so that
// adding an origin to 16-bit coordinates never overflows.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Box&, const Box&) = default;
};

Box Intersect(const Box& a, const Box& b);
// The smallest box around both.
Box Union(const Box& a, const Box& b);
Box Offset(const Box& box, int dx, int dy);

class Surface {
public:
    // Zero-filled. Throws std::bad_alloc when the memory cannot be had. Fresh
    // large storage comes zero from the system and is not written; reused
    // storage gets its zeros when a row is first asked for, unless the caller
    // says beforehand that it overwrites every pixel (WillOverwriteAll).
    Surface(PixelFormat format, int width, int height);

    PixelFormat Format() const { return format_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Stride() const { return stride_; }
    Box Bounds() const { return {0, 0, width_, height_}; }

    // A row to write: it may no longer hold only zeros.
    std::uint8_t* Row(int y) {
        ForgetZeroRow(y);
        return Bytes() + std::size_t(y) * stride_;
    }
    const std::uint8_t* Row(int y) const { return Bytes() + std::size_t(y) * stride_; }
    // The row as 32-bit pixels (Xrgb32 surfaces).
    std::uint32_t* Row32(int y) {
        ForgetZeroRow(y);
        return Words() + std::size_t(y) * (stride_ / 4);
    }
    const std::uint32_t* Row32(int y) const { return Words() + std::size_t(y) * (stride_ / 4); }

    // The caller writes every pixel before it reads any: a new surface then
    // skips its zero fill. Not for a copy whose source is this surface.
    void WillOverwriteAll() { unzeroed_ = false; }

    // Moves the pixels into memory the caller lends (Stride() * Height()
    // bytes, rows Stride() apart, 4-byte aligned), where they are drawn from
    // then on; the memory must stay until MoveToOwnStorage.
    void MoveToLentStorage(std::uint32_t* words);
    // Moves them back into storage of the surface's own. Throws
    // std::bad_alloc when the memory cannot be had (they stay where they are).
    void MoveToOwnStorage();
    bool DrawsIn(const void* words) const { return words_.get() == words; }

    DevicePixel Get(int x, int y) const;
    void Put(int x, int y, DevicePixel pixel);

    // Fills the box (already clipped to the bounds) with one pixel value. A
    // fill with zero writes nothing where the surface holds or owes only zeros.
    void Fill(const Box& box, DevicePixel pixel);

    // Gives the pixel storage back: large storage to the cache of freed
    // pixel buffers, the rest to the heap (it is allocated with an alignment).
    // Lent storage (alignment 0) is not the surface's to free.
    struct AlignedDelete {
        std::size_t alignment;
        std::size_t capacity;  // bytes, at least what the surface uses
        void operator()(std::uint32_t* words) const;
    };

private:
    PixelFormat format_;
    int width_;
    int height_;
    std::size_t stride_;
    // Held as words so that 32-bit rows are real uint32_t objects; byte rows
    // view the same storage. Large surfaces start on a page boundary: two of
    // them then never sit at the few page offsets where row copies between
    // them run slowly.
    std::unique_ptr<std::uint32_t[], AlignedDelete> words_;
    // Set while the storage still holds what it held before (a reused buffer)
    // and the zeros are owed.
    mutable bool unzeroed_ = true;
    // On fresh storage from the system: the rows nothing has asked to write
    // yet, which hold only zeros. Empty on other storage.
    std::vector<bool> zeroRows_;

    void ZeroFill() const;
    void CopyPixelsTo(std::uint32_t* words) const;
    bool InLentStorage() const { return words_.get_deleter().alignment == 0; }
    bool RowKnownZero(int y) const { return !zeroRows_.empty() && zeroRows_[std::size_t(y)]; }
    void ForgetZeroRow(int y) {
        if (!zeroRows_.empty()) [[unlikely]]
            zeroRows_[std::size_t(y)] = false;
    }
    std::uint32_t* Words() const {
        if (unzeroed_) [[unlikely]]
            ZeroFill();
        return words_.get();
    }
    std::uint8_t* Bytes() const { return reinterpret_cast<std::uint8_t*>(Words()); }
};

// The largest surface the platform makes, in bytes; bigger requests fail.
inline constexpr std::size_t kMaxSurfaceBytes = std::size_t(1) << 30;

// A new surface, or nullptr when it is too large or memory runs out.
std::unique_ptr<Surface> MakeSurface(PixelFormat format, int width, int height);

// Large pixel buffers of freed surfaces are kept a while, so that the next
// surface of the same or a smaller size takes warm pages instead of faulting
// in fresh ones; it is zero-filled all the same.
inline constexpr std::size_t kCachedBufferMinBytes = std::size_t(1) << 20;
inline constexpr std::size_t kCachedBufferCount = 3;

// Frees every cached buffer (when the screen is reset).
void ReleaseSurfaceCache();
// Bytes held in cached buffers.
std::size_t SurfaceCacheBytes();

}  // namespace platform::gdi
