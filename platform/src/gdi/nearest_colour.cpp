/*
 * Finds the index of the colour with the smallest squared RGB distance to a given one. The
 * constructor copies the colours into three channel arrays and pads the rest with a far colour; a
 * search then scans them eight at a time with AVX2, or one by one. Both ways give the same index,
 * including on a tie, so a caller can't tell which one ran. Searches only read the arrays.
 */
#include "gdi/nearest_colour.h"

#include <algorithm>
#include <climits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QJ_HAVE_X86_SIMD 1
#endif

namespace platform::gdi {
namespace {

// Far enough that no real colour is ever nearer to it, near enough that
// three squared differences stay within 32 bits.
constexpr std::int32_t kFar = 16384;

#ifdef QJ_HAVE_X86_SIMD
// The processor is asked once; the static keeps the answer for later calls.
bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// Call it only after HaveAvx2 says yes, since the target attribute lets this function use AVX2
// whatever the rest of the build assumes. The arrays must be 32-byte aligned for the loads and
// readable up to the next multiple of eight: a count of 10 reads places 0 to 15.
__attribute__((target("avx2"))) int NearestAvx2(const std::int32_t* red, const std::int32_t* green,
                                                const std::int32_t* blue, int count, Rgb colour) {
    const __m256i r = _mm256_set1_epi32(colour.r);
    const __m256i g = _mm256_set1_epi32(colour.g);
    const __m256i b = _mm256_set1_epi32(colour.b);
    const __m256i step = _mm256_set1_epi32(8);
    __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i bestDistance = _mm256_set1_epi32(INT_MAX);
    __m256i bestIndex = _mm256_setzero_si256();
    for (int i = 0; i < count; i += 8) {
        const __m256i dr = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(red + i)), r);
        const __m256i dg = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(green + i)), g);
        const __m256i db = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(blue + i)), b);
        const __m256i d = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(dr, dr), _mm256_mullo_epi32(dg, dg)),
                                           _mm256_mullo_epi32(db, db));
        // Strictly nearer only, so each lane keeps its lowest index on a tie.
        const __m256i nearer = _mm256_cmpgt_epi32(bestDistance, d);
        bestDistance = _mm256_blendv_epi8(bestDistance, d, nearer);
        bestIndex = _mm256_blendv_epi8(bestIndex, index, nearer);
        index = _mm256_add_epi32(index, step);
    }
    alignas(32) std::int32_t distances[8];
    alignas(32) std::int32_t indices[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(distances), bestDistance);
    _mm256_store_si256(reinterpret_cast<__m256i*>(indices), bestIndex);
    int best = 0;
    // Neighbouring indices sit in different lanes, so a tie between lanes is settled by index.
    // With equally near colours at 3 and 9, lane 1 holds 9 and is taken first, then lane 3
    // replaces it because 3 is lower.
    for (int lane = 1; lane < 8; ++lane) {
        if (distances[lane] < distances[best] ||
            (distances[lane] == distances[best] && indices[lane] < indices[best])) {
            best = lane;
        }
    }
    return indices[best];
}
#endif

}  // namespace

// A negative count becomes an empty search. The padding can't win against a real colour: its
// distance is at least 3 * 16129 * 16129, while two real colours are at most 3 * 255 * 255 =
// 195075 apart.
ColourSearch::ColourSearch(const Rgb* colours, int count) : count_(std::clamp(count, 0, kCapacity)) {
    red_.fill(kFar);
    green_.fill(kFar);
    blue_.fill(kFar);
    for (int i = 0; i < count_; ++i) {
        red_[std::size_t(i)] = colours[i].r;
        green_[std::size_t(i)] = colours[i].g;
        blue_[std::size_t(i)] = colours[i].b;
    }
}

int ColourSearch::NearestPortable(Rgb colour) const {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < count_; ++i) {
        const int dr = red_[std::size_t(i)] - colour.r;
        const int dg = green_[std::size_t(i)] - colour.g;
        const int db = blue_[std::size_t(i)] - colour.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int ColourSearch::Nearest(Rgb colour) const {
#ifdef QJ_HAVE_X86_SIMD
    if (count_ > 0 && HaveAvx2()) return NearestAvx2(red_.data(), green_.data(), blue_.data(), count_, colour);
#endif
    return NearestPortable(colour);
}

}  // namespace platform::gdi
