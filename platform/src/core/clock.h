// The platform clock, as the services read it. Every time the program sees
// (timers, calendar time, message times) comes from it. Hosts and tests start
// and move it (platform/host.h).
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the run began, real or simulated.
std::uint64_t ClockMs();
bool ClockIsSimulated();

// Calendar time in whole seconds at the clock's current reading. A simulated
// run starts at a fixed calendar time so that every run is the same.
std::int32_t CalendarSeconds();

}  // namespace platform
