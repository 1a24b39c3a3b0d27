// The nearest-colour search against a plain search over the same colours:
// sets of every awkward size, repeated colours (the lowest index wins a tie)
// and colours at the corners of the cube.
#include "gdi/nearest_colour.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace gdi_test {
namespace {

using platform::gdi::ColourSearch;
using platform::gdi::Rgb;

int PlainNearest(const std::vector<Rgb>& colours, Rgb colour) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int d = platform::gdi::DistanceSquared(colours[i], colour);
        if (d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

TEST(ColourSearchTest, FindsThePlainSearchsAnswerForEverySize) {
    std::uint32_t seed = 3;
    const auto next = [&seed] { return BYTE((seed = seed * 1664525u + 1013904223u) >> 24); };
    for (int count : {0, 1, 7, 8, 9, 100, 255, 256}) {
        SCOPED_TRACE(count);
        std::vector<Rgb> colours;
        // Few distinct values, so that many colours repeat and ties are common.
        for (int i = 0; i < count; ++i)
            colours.push_back({BYTE(next() & 0xC0), BYTE(next() & 0xC0), BYTE(next() | 0x3F)});
        const ColourSearch search(colours.data(), count);
        std::vector<Rgb> probes = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
        for (int i = 0; i < 500; ++i) probes.push_back({next(), next(), next()});
        for (const Rgb& probe : probes) {
            const int want = PlainNearest(colours, probe);
            ASSERT_EQ(want, search.Nearest(probe)) << int(probe.r) << " " << int(probe.g) << " " << int(probe.b);
            ASSERT_EQ(want, search.NearestPortable(probe));
        }
    }
}

}  // namespace
}  // namespace gdi_test
