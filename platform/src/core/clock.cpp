/*
 * Keeps the host options and one clock state that serves both real and simulated runs. ClockMs
 * picks the source by the current options, and CalendarSeconds adds its whole seconds to the
 * matching start time. Real time is counted on the steady clock, so changing the system's time
 * during a run doesn't disturb it.
 */
#include <chrono>
#include <ctime>

#include "platform/host.h"

namespace platform {
namespace {

// 2026-01-01 00:00:00 UTC: the calendar start of every simulated run.
constexpr std::int32_t kSimulatedEpoch = 1767225600;

struct ClockState {
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    std::int32_t realEpoch = static_cast<std::int32_t>(std::time(nullptr));
    std::uint64_t simulatedMs = 0;
};

// Created on first use, so real time counts from that call unless ResetClock restarts it.
ClockState& State() {
    static ClockState state;
    return state;
}

HostOptions& MutableOptions() {
    static HostOptions options;
    return options;
}

}  // namespace

const HostOptions& Options() { return MutableOptions(); }

void SetOptions(const HostOptions& options) { MutableOptions() = options; }

bool ClockIsSimulated() { return Options().simulatedClock; }

std::uint64_t ClockMs() {
    ClockState& s = State();
    if (ClockIsSimulated()) return s.simulatedMs;
    auto elapsed = std::chrono::steady_clock::now() - s.realStart;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void AdvanceSimulatedClock(std::uint64_t ms) {
    ClockState& s = State();
    // The argument is an absolute reading, not a step, and time never runs back: at 500, a call
    // with 300 changes nothing.
    if (ms > s.simulatedMs) s.simulatedMs = ms;
}

std::int32_t CalendarSeconds() {
    const ClockState& s = State();
    std::int32_t epoch = ClockIsSimulated() ? kSimulatedEpoch : s.realEpoch;
    return epoch + static_cast<std::int32_t>(ClockMs() / 1000);
}

void ResetClock() {
    ClockState& s = State();
    s.realStart = std::chrono::steady_clock::now();
    s.realEpoch = static_cast<std::int32_t>(std::time(nullptr));
    s.simulatedMs = 0;
}

}  // namespace platform
