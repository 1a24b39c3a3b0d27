/*
 * Allocates, recycles and draws in the pixel storage of surfaces, putting off the writing of zeros
 * as long as it can. Buffers of kCachedBufferMinBytes or more are mappings that pass through a
 * small mutex-guarded cache when freed; smaller ones come from the aligned heap. A surface tracks
 * its zeros in one of two ways: unzeroed_ means the whole storage still owes them, zeroRows_ marks
 * rows of a new mapping that are still untouched. Drawing goes through Row and Row32, which settle
 * both before handing out a pointer.
 */
#include "gdi/surface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace platform::gdi {

// Empty boxes are not ignored: {0,0,0,0} with {5,5,9,9} gives {0,0,9,9}.
Box Union(const Box& a, const Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Boxes that do not meet give an inverted result, which Empty() reports: spans 0..4 and 6..9 give
// left 6, right 4. Test Empty() before using Width() as a count.
Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Box Offset(const Box& box, int dx, int dy) { return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}; }

namespace {

// Rows start on 4-byte boundaries, like DIB rows.
std::size_t StrideFor(PixelFormat format, int width) {
    // Rounds up to a multiple of 4: 5 one-byte pixels take (5 + 3) & ~3 = 8 bytes. The divisions
    // of a stride by 4 elsewhere are therefore exact.
    return (std::size_t(width) * BytesPerPixel(format) + 3) & ~std::size_t(3);
}

constexpr std::size_t kPage = 4096;
constexpr std::size_t kCacheLine = 64;

constexpr std::size_t AlignmentFor(std::size_t bytes) { return bytes >= 16 * kPage ? kPage : kCacheLine; }
// AllocateWords labels each reused buffer with kPage, which holds only while every cacheable size
// gets that alignment.
static_assert(AlignmentFor(kCachedBufferMinBytes) == kPage, "cached buffers share one alignment");

void FreeWords(std::uint32_t* words, std::size_t alignment) { ::operator delete[](words, std::align_val_t(alignment)); }

// Large buffers are mappings of their own: page-aligned, and zero until
// written, so that a new surface need not write its zeros.
std::uint32_t* MapWords(std::size_t bytes) {
    void* words = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (words == MAP_FAILED) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(words);
}

void UnmapWords(std::uint32_t* words, std::size_t capacity) { munmap(words, capacity); }

// Freed large buffers, most recent last. Trivially destructible, so that
// surfaces freed during static destruction still find it intact; what it
// holds at exit stays reachable.
struct CachedBuffer {
    std::uint32_t* words;
    std::size_t capacity;
};
struct BufferCache {
    CachedBuffer buffers[kCachedBufferCount];
    std::size_t count;
};
// Constant initialization makes the cache usable even by surfaces created while other statics are
// still being initialized.
constinit BufferCache cache{};
constinit std::mutex cacheMutex;

// The smallest cached buffer of at least `bytes`, taken out of the cache.
std::optional<CachedBuffer> TakeCached(std::size_t bytes) {
    if (bytes < kCachedBufferMinBytes) return std::nullopt;
    std::lock_guard lock(cacheMutex);
    // An index equal to the count stands for "none found".
    std::size_t best = cache.count;
    for (std::size_t i = 0; i < cache.count; ++i) {
        const std::size_t capacity = cache.buffers[i].capacity;
        if (capacity >= bytes && (best == cache.count || capacity < cache.buffers[best].capacity)) best = i;
    }
    if (best == cache.count) return std::nullopt;
    const CachedBuffer taken = cache.buffers[best];
    // Closing the gap in order keeps the oldest buffer at index 0, where KeepCached evicts.
    std::copy(cache.buffers + best + 1, cache.buffers + cache.count, cache.buffers + best);
    --cache.count;
    return taken;
}

// Keeps the buffer, freeing the oldest one when the cache is full.
void KeepCached(CachedBuffer buffer) {
    // Remembered here so that the unmapping happens after the lock is dropped.
    std::optional<CachedBuffer> evicted;
    {
        std::lock_guard lock(cacheMutex);
        if (cache.count == kCachedBufferCount) {
            evicted = cache.buffers[0];
            std::copy(cache.buffers + 1, cache.buffers + cache.count, cache.buffers);
            --cache.count;
        }
        cache.buffers[cache.count++] = buffer;
    }
    if (evicted) UnmapWords(evicted->words, evicted->capacity);
}

// The storage for `count` words; `fresh` tells whether it is new from the
// system, and so all zero.
std::unique_ptr<std::uint32_t[], Surface::AlignedDelete> AllocateWords(std::size_t count, bool& fresh) {
    const std::size_t bytes = count * 4;
    fresh = false;
    if (const std::optional<CachedBuffer> reused = TakeCached(bytes)) {
        // The capacity recorded is the buffer's full size, not the bytes asked for: a 4 MiB buffer
        // serving 1 MiB must later be cached or unmapped as 4 MiB.
        return {reused->words, Surface::AlignedDelete{kPage, reused->capacity}};
    }
    if (bytes >= kCachedBufferMinBytes) {
        fresh = true;
        return {MapWords(bytes), Surface::AlignedDelete{kPage, bytes}};
    }
    const std::size_t alignment = AlignmentFor(bytes);
    auto* words = static_cast<std::uint32_t*>(::operator new[](bytes, std::align_val_t(alignment)));
    return {words, Surface::AlignedDelete{alignment, bytes}};
}

}  // namespace

// Capacity alone tells the two kinds of storage apart, by the same threshold that AllocateWords
// uses to choose between them. Changing one side only would send heap memory to munmap or mappings
// to operator delete.
void Surface::AlignedDelete::operator()(std::uint32_t* words) const {
    if (alignment == 0) return;
    if (capacity >= kCachedBufferMinBytes) {
        KeepCached({words, capacity});
    } else {
        FreeWords(words, alignment);
    }
}

void ReleaseSurfaceCache() {
    BufferCache released;
    {
        std::lock_guard lock(cacheMutex);
        // The entries are copied out and the count reset under one lock, so no other thread can
        // take a buffer that is about to be unmapped.
        released = cache;
        cache.count = 0;
    }
    for (std::size_t i = 0; i < released.count; ++i)
        UnmapWords(released.buffers[i].words, released.buffers[i].capacity);
}

std::size_t SurfaceCacheBytes() {
    std::lock_guard lock(cacheMutex);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < cache.count; ++i) bytes += cache.buffers[i].capacity;
    return bytes;
}

Surface::Surface(PixelFormat format, int width, int height)
    : format_(format), width_(width), height_(height), stride_(StrideFor(format, width)) {
    bool fresh = false;
    words_ = AllocateWords(stride_ / 4 * std::size_t(height), fresh);
    // Storage that is not fresh may hold anything, so its zeros are owed; fresh storage gets row
    // marks instead. The two states never hold together.
    unzeroed_ = !fresh;
    if (fresh) zeroRows_.assign(std::size_t(height), true);
}

// Const because reading a row can trigger it too; unzeroed_ is mutable for that reason.
void Surface::ZeroFill() const {
    std::fill_n(words_.get(), stride_ / 4 * std::size_t(height_), 0u);
    unzeroed_ = false;
}

// Rows that hold or owe only zeros are written as zeros, the rest copied.
void Surface::CopyPixelsTo(std::uint32_t* words) const {
    const std::size_t rowWords = stride_ / 4;
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = words + std::size_t(y) * rowWords;
        // Reads words_ directly, since going through Words() would first zero-fill the old storage
        // just to copy it.
        if (unzeroed_ || RowKnownZero(y)) {
            std::fill_n(row, rowWords, 0u);
        } else {
            std::copy_n(words_.get() + std::size_t(y) * rowWords, rowWords, row);
        }
    }
}

void Surface::MoveToLentStorage(std::uint32_t* words) {
    if (DrawsIn(words)) return;
    CopyPixelsTo(words);
    // The pixels are already copied by now, as this assignment gives the old storage to its own
    // deleter. The alignment of 0 marks the new storage as lent.
    words_ = {words, AlignedDelete{0, 0}};
    unzeroed_ = false;
    zeroRows_.clear();
}

void Surface::MoveToOwnStorage() {
    if (!InLentStorage()) return;
    bool fresh = false;
    // Allocated before anything changes, so a throw leaves the surface drawing in the lent memory.
    // Whether it is fresh does not matter, because every row is then written.
    auto own = AllocateWords(stride_ / 4 * std::size_t(height_), fresh);
    CopyPixelsTo(own.get());
    words_ = std::move(own);
}

DevicePixel Surface::Get(int x, int y) const {
    // In a const method these are the const row accessors, so reading leaves a row's zero mark in
    // place.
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

// A nonzero fill of a surface that owes zeros first clears all of it, through the first row
// accessor called, so pixels outside the box read as zero. The box must lie within the bounds, as
// nothing here clips it.
void Surface::Fill(const Box& box, DevicePixel pixel) {
    if (box.Empty() || (pixel == 0 && unzeroed_)) return;
    const std::size_t count = std::size_t(box.Width());
    for (int y = box.top; y < box.bottom; ++y) {
        // Asking for the row would drop its mark and touch pages that are still unwritten.
        if (pixel == 0 && RowKnownZero(y)) continue;
        if (format_ == PixelFormat::Xrgb32) {
            std::fill_n(Row32(y) + box.left, count, pixel);
        } else {
            std::memset(Row(y) + box.left, static_cast<int>(pixel & 0xFF), count);
        }
    }
}

std::unique_ptr<Surface> MakeSurface(PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Checked before any allocation; the limit itself is allowed: 16384 x 16384 in Xrgb32 is 65536
    // * 16384 = 2^30 bytes and passes.
    if (StrideFor(format, width) * std::size_t(height) > kMaxSurfaceBytes) return nullptr;
    try {
        return std::make_unique<Surface>(format, width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace platform::gdi
