// MulDiv: a scaled 16-bit value without overflow on the way.
#include "platform/system.h"

INT16 MulDiv(INT16 number, INT16 numerator, INT16 denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Rounded to the nearest, halves away from zero.
    long long result = product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    if (result < -32768 || result > 32767) return -1;
    return static_cast<INT16>(result);
}
