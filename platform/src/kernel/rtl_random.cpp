// The run-time library's seeded generator: a 64-bit linear congruential
// generator whose top 15 bits are handed out. Unseeded it runs as if seeded
// with 1, as the classic library does.
#include "platform/runtime.h"

namespace rtl {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

std::uint64_t& State() {
    static std::uint64_t state = 1;
    return state;
}

}  // namespace

void srand(unsigned seed) { State() = seed; }

int rand() {
    std::uint64_t& state = State();
    state = state * kMultiplier + kIncrement;
    return static_cast<int>((state >> 49) & RAND_MAX_VALUE);
}

}  // namespace rtl
