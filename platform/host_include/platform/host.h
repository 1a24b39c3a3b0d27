// What hosts and tests use to set up a run: the options and the platform
// clock. Programs (the saver, the engine) never include this header.
#pragma once

#include <cstdint>

#include "core/clock.h"
#include "core/options.h"
#include "platform/winmain.h"

namespace platform {

// Tells the platform who the program is (the record beside its WinMain; test
// programs give their own). Call first: the module is named on first use.
void SetProgramIdentity(const ProgramIdentity& identity);

// Hosts set the options before the program starts; tests may set them before
// they touch any other service.
void SetOptions(const HostOptions& options);

// Simulated clock only: moves the clock forward to `ms` (never backward).
void AdvanceSimulatedClock(std::uint64_t ms);

// Starts the clock afresh (tests and hosts, before a run).
void ResetClock();

}  // namespace platform
