// Row conversions behind StretchDIBits: DIB pixels to 0x00RRGGBB words or
// through a colour table, one row span at a time. None of them reads a byte of
// the source beyond the pixels it converts.
#pragma once

#include <cstdint>

namespace platform::gdi {

// `n` blue-green-red pixels from `in` (3 bytes each) to words.
void BgrToXrgb(std::uint32_t* out, const std::uint8_t* in, int n);

// The same, four pixels from three word loads; what BgrToXrgb uses when the
// processor has no SSSE3, and the reference the fast path is tested against.
void BgrToXrgbPortable(std::uint32_t* out, const std::uint8_t* in, int n);

// Whether BgrToXrgb takes the SSSE3 path on this processor.
bool BgrToXrgbUsesSsse3();

// `n` blue-green-red-unused pixels (4 bytes each) to words.
void BgrxToXrgb(std::uint32_t* out, const std::uint8_t* in, int n);

// `n` bytes through a table of 256 words, or of 256 bytes.
void LookUpWords(std::uint32_t* out, const std::uint8_t* in, int n, const std::uint32_t* table);
void LookUpBytes(std::uint8_t* out, const std::uint8_t* in, int n, const std::uint8_t* table);

// Destination pixel i shows the 3- or 4-byte pixel at byte offset
// columns[i] of `in`; `columns` never decreases and every offset plus
// `bytesPerPixel` lies within the `rowBytes` bytes of the row.
void SampledToXrgb(std::uint32_t* out, const std::uint8_t* in, const int* columns, int n, int bytesPerPixel,
                   int rowBytes);

}  // namespace platform::gdi
