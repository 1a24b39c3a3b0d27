// Device-dependent bitmap bits as CreateBitmap takes them: rows top to
// bottom, each padded to a 16-bit boundary.
#pragma once

#include <memory>

#include "gdi/surface.h"

namespace platform::gdi {

// Bytes in one row of `width` pixels of `bitsPerPixel`, padded to 16 bits.
int ClassicRowBytes(int width, int bitsPerPixel);

// A surface holding the bits (1 bit: monochrome, a set bit is white; 8 bits:
// system palette indices; 24 bits: blue, green, red; 32 bits: blue, green,
// red, unused). Zero-filled when `bits` is null. nullptr for other depths or
// when memory runs out.
std::unique_ptr<Surface> SurfaceFromBitmapBits(int width, int height, int bitsPerPixel, const void* bits);

}  // namespace platform::gdi
