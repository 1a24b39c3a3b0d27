// Sums and differences of 16-bit signed coordinates, taken back to 16 bits
// as the saver's coordinates are.
#pragma once

#include "platform/types.h"

namespace quillom {

inline INT16 Add16(INT16 a, INT16 b) { return static_cast<INT16>(a + b); }
inline INT16 Sub16(INT16 a, INT16 b) { return static_cast<INT16>(a - b); }
inline INT16 Negate16(INT16 a) { return static_cast<INT16>(-a); }

}  // namespace quillom
