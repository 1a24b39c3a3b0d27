// Calendar time for the run-time library, read from the platform clock.
#include "core/clock.h"
#include "platform/runtime.h"

namespace rtl {

time_t32 time(time_t32* out) {
    time_t32 now = platform::CalendarSeconds();
    if (out != nullptr) *out = now;
    return now;
}

double difftime(time_t32 later, time_t32 earlier) { return double(later) - double(earlier); }

}  // namespace rtl
