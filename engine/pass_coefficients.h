// The coefficients the passes of a progressive load share when they decode
// in order on the program's thread (no decode workers): the first pass that
// decodes the whole file keeps its arrays, and the later passes of the same
// load take them instead of decoding the file again (coefficient_hooks.h).
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace quillom {

// At a load's start and end: nothing is kept.
void ForgetKeptCoefficients();

// Before the pass's own decoder starts, its output chosen: the pass keeps
// its arrays for a later pass of the load, or takes those kept.
void UseKeptCoefficients(INT16 scale);

// After jpeg_start_decompress: a keeper's arrays are kept when every
// coefficient of the file is known.
void KeepCoefficients();

// How many passes took kept coefficients since the library loaded.
std::uint64_t PassesGivenKeptCoefficients();

// Sharing of coefficients, in order and between workers, on (the default)
// or off: tests compare with the passes decoding every file themselves.
void SetCoefficientSharing(bool on);
bool CoefficientSharing();

}  // namespace quillom
