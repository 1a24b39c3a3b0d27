// Waiting on the wall clock for something another process does.
#pragma once

#include <chrono>
#include <thread>

namespace testing_support {

// Polls `condition` every few milliseconds until it holds or `limit` passes.
template <class Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace testing_support
