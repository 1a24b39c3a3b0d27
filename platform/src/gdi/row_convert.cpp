#include "gdi/row_convert.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QJ_HAVE_X86_SIMD 1
#endif

namespace platform::gdi {
namespace {

inline std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

inline std::uint32_t XrgbAt(const std::uint8_t* p) {
    return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

#ifdef QJ_HAVE_X86_SIMD
// Sixteen pixels (48 bytes) per round from four 16-byte loads: at 0, 12 and
// 24 the first twelve bytes are four pixels; the load at 32 ends at byte 48,
// so its last twelve bytes are taken and nothing past the pixels is read.
__attribute__((target("ssse3"))) int BgrToXrgbSsse3(std::uint32_t* out, const std::uint8_t* in, int n) {
    const __m128i front = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i back = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const std::uint8_t* p = in + std::size_t(i) * 3;
        auto* q = reinterpret_cast<__m128i*>(out + i);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 24));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        _mm_storeu_si128(q, _mm_shuffle_epi8(a, front));
        _mm_storeu_si128(q + 1, _mm_shuffle_epi8(b, front));
        _mm_storeu_si128(q + 2, _mm_shuffle_epi8(c, front));
        _mm_storeu_si128(q + 3, _mm_shuffle_epi8(d, back));
    }
    return i;
}

bool HaveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#else
bool HaveSsse3() { return false; }
#endif

}  // namespace

void BgrToXrgbPortable(std::uint32_t* out, const std::uint8_t* in, int n) {
    int i = 0;
    // Little-endian words of four pixels: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3.
    for (; i + 4 <= n; i += 4) {
        const std::uint8_t* p = in + std::size_t(i) * 3;
        const std::uint32_t w0 = Load32(p);
        const std::uint32_t w1 = Load32(p + 4);
        const std::uint32_t w2 = Load32(p + 8);
        out[i] = w0 & 0x00FFFFFF;
        out[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
        out[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
        out[i + 3] = w2 >> 8;
    }
    for (; i < n; ++i) out[i] = XrgbAt(in + std::size_t(i) * 3);
}

bool BgrToXrgbUsesSsse3() { return HaveSsse3(); }

void BgrToXrgb(std::uint32_t* out, const std::uint8_t* in, int n) {
    int done = 0;
#ifdef QJ_HAVE_X86_SIMD
    if (HaveSsse3()) done = BgrToXrgbSsse3(out, in, n);
#endif
    BgrToXrgbPortable(out + done, in + std::size_t(done) * 3, n - done);
}

void BgrxToXrgb(std::uint32_t* out, const std::uint8_t* in, int n) {
    for (int i = 0; i < n; ++i) out[i] = Load32(in + std::size_t(i) * 4) & 0x00FFFFFF;
}

void LookUpWords(std::uint32_t* __restrict out, const std::uint8_t* __restrict in, int n,
                 const std::uint32_t* __restrict table) {
    // Two loads and a store per pixel. Loading eight indices at once, pairing
    // stores or an AVX2 gather all measured slower: extracting the indices
    // costs more than the loads they save.
    for (int i = 0; i < n; ++i) out[i] = table[in[i]];
}

// Eight indices from one load and eight bytes to one store.
void LookUpBytes(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, int n,
                 const std::uint8_t* __restrict table) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, in + i, 8);
        std::uint64_t mapped = 0;
        for (int k = 0; k < 8; ++k) mapped |= std::uint64_t(table[(v >> (8 * k)) & 0xFF]) << (8 * k);
        std::memcpy(out + i, &mapped, 8);
    }
    for (; i < n; ++i) out[i] = table[in[i]];
}

void SampledToXrgb(std::uint32_t* __restrict out, const std::uint8_t* __restrict in, const int* __restrict columns,
                   int n, int bytesPerPixel, int rowBytes) {
    // A pixel can be read as a whole word when a byte follows it in the row;
    // as columns never decrease, only the last few of a 3-byte row cannot.
    int wide = n;
    if (bytesPerPixel == 3) {
        while (wide > 0 && columns[wide - 1] > rowBytes - 4) --wide;
    }
    for (int i = 0; i < wide; ++i) out[i] = Load32(in + columns[i]) & 0x00FFFFFF;
    for (int i = wide; i < n; ++i) out[i] = XrgbAt(in + columns[i]);
}

}  // namespace platform::gdi
