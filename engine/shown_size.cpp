/*
 * Turns picture and box dimensions into a shown size. ComputeShownSize returns a fitting picture
 * unchanged or passes it to Enlarged, and passes any other to Shrunk; both take one side from the
 * box and derive the other from it.
 */
#include "shown_size.h"

#include <cmath>

namespace quillom {
namespace {

constexpr long double kLargestShown = 32767;

// A whole number of pixels kept within 1..32 767.
INT16 Bounded(long double value) {
    // The negated test also catches NaN; clamping precedes the cast because converting an
    // out-of-range value is undefined.
    if (!(value >= 1)) return 1;
    if (value > kLargestShown) return static_cast<INT16>(kLargestShown);
    return static_cast<INT16>(value);
}

// product ÷ divisor in extended precision, truncated.
INT16 ScaledDimension(long double product, long double divisor) { return Bounded(std::trunc(product / divisor)); }

ShownSize Enlarged(long double w, long double h, INT16 xMax, INT16 yMax) {
    unsigned quotientY = static_cast<unsigned>(yMax) / static_cast<unsigned>(h);
    unsigned quotientX = static_cast<unsigned>(xMax) / static_cast<unsigned>(w);
    if (quotientY < quotientX) return {ScaledDimension(w * yMax, h), Bounded(yMax)};
    return {Bounded(xMax), ScaledDimension(h * xMax, w)};
}

// The smaller ratio decides: 3000 x 1000 in 640 x 480 compares 0.213 with 0.48 and gives 640 x
// 213.
ShownSize Shrunk(long double w, long double h, INT16 xMax, INT16 yMax) {
    if (xMax / w < yMax / h) return {Bounded(xMax), ScaledDimension(h * xMax, w)};
    return {ScaledDimension(w * yMax, h), Bounded(yMax)};
}

}  // namespace

ShownSize ComputeShownSize(WORD width, WORD height, INT16 xMax, INT16 yMax, bool stretchToMax) {
    // Zero counts as 1, since both dimensions serve as divisors.
    long double w = width == 0 ? 1 : width;
    long double h = height == 0 ? 1 : height;
    bool fits = xMax >= w && yMax >= h;
    if (fits && !stretchToMax) return {Bounded(w), Bounded(h)};
    if (fits) return Enlarged(w, h, xMax, yMax);
    return Shrunk(w, h, xMax, yMax);
}

// For 4000 x 3000 shown at 640 x 480, scale 2 compares with 1000 x 750 and gives true, scale 4
// with 500 x 375 and gives false. `scale` must not be zero.
bool TooLargeForShownSize(ShownSize shown, WORD width, WORD height, INT16 scale) {
    std::int32_t halfWidth = std::int32_t(width) / scale / 2;
    std::int32_t halfHeight = std::int32_t(height) / scale / 2;
    return shown.width < halfWidth && shown.height < halfHeight;
}

}  // namespace quillom
