// The row conversions StretchDIBits paints with, against a pixel-by-pixel
// reference, for every span length up to several rounds of the widest path.
// Each source ends where its buffer ends, so a read past the pixels shows
// under the address sanitizer.
#include "gdi/row_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::gdi::BgrToXrgb;
using platform::gdi::BgrToXrgbPortable;
using platform::gdi::BgrxToXrgb;
using platform::gdi::LookUpBytes;
using platform::gdi::LookUpWords;
using platform::gdi::SampledToXrgb;

// Feeds reproducible noise through each row conversion and compares the whole output with values
// worked out one pixel at a time. The true colour and table tests sweep every length from 0 to
// kLongest and keep one marked element behind the span, so a write past the end fails the same
// comparison as a wrong pixel. The sampled test varies source width, output length and column map
// instead.
constexpr int kLongest = 70;

// `bytes` noise-like bytes in a buffer of exactly that size.
std::vector<std::uint8_t> Noise(std::size_t bytes) {
    std::vector<std::uint8_t> v(bytes);
    std::uint32_t seed = 99;
    for (auto& b : v) {
        // The unsigned product wraps modulo 2^32, which is well defined. The seed is fixed, so a
        // failing length fails again with the same bytes.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        b = std::uint8_t(seed >> 24);
    }
    return v;
}

// Blue comes first in memory and the top byte of the result stays zero: 11 22 33 (hex) gives
// 0x00332211. A fourth source byte is ignored, so noise in it must not reach the output.
std::uint32_t Xrgb(const std::uint8_t* p) { return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]; }

TEST(RowConvert, TrueColourRowsMatchThePixelByPixelReference) {
    for (int n = 0; n <= kLongest; ++n) {
        SCOPED_TRACE(testing::Message() << n << " pixels");
        for (int bytesPerPixel : {3, 4}) {
            const std::vector<std::uint8_t> in = Noise(std::size_t(n) * bytesPerPixel);
            // The extra last element keeps its marker in `expected`, and `out` starts as a copy,
            // so equality also requires that element to be untouched. With n = 0 it is the only
            // element.
            std::vector<std::uint32_t> expected(std::size_t(n) + 1, 0xDEADBEEF), out(expected);
            for (int i = 0; i < n; ++i) expected[std::size_t(i)] = Xrgb(in.data() + i * bytesPerPixel);
            if (bytesPerPixel == 3) {
                BgrToXrgb(out.data(), in.data(), n);
                EXPECT_EQ(out, expected) << (platform::gdi::BgrToXrgbUsesSsse3() ? "SSSE3" : "portable");
                // Put the markers back, or the portable run could pass on pixels left by the run
                // before it.
                out.assign(out.size(), 0xDEADBEEF);
                BgrToXrgbPortable(out.data(), in.data(), n);
                EXPECT_EQ(out, expected) << "portable";
            } else {
                BgrxToXrgb(out.data(), in.data(), n);
                EXPECT_EQ(out, expected);
            }
        }
    }
}

// Shrinking and enlarging column maps, up to the last pixel of the row.
TEST(RowConvert, SampledRowsMatchThePixelByPixelReference) {
    for (int bytesPerPixel : {3, 4}) {
        for (int sourceWidth : {1, 2, 7, 33}) {
            const std::vector<std::uint8_t> row = Noise(std::size_t(sourceWidth) * bytesPerPixel);
            for (int n : {1, 3, 16, 17, 65}) {
                SCOPED_TRACE(testing::Message() << bytesPerPixel << " bytes, " << sourceWidth << " -> " << n);
                std::vector<int> columns;
                // The division truncates before the multiplication, so each entry is the byte
                // offset of a whole pixel. Seven source pixels into three give 1, 3 and 5, or
                // offsets 3, 9 and 15 at 3 bytes. The quotient stays below sourceWidth, so no
                // offset leaves the row.
                for (int i = 0; i < n; ++i) columns.push_back((2 * i + 1) * sourceWidth / (2 * n) * bytesPerPixel);
                std::vector<std::uint32_t> expected;
                std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
                for (int c : columns) expected.push_back(Xrgb(row.data() + c));
                SampledToXrgb(out.data(), row.data(), columns.data(), n, bytesPerPixel, int(row.size()));
                EXPECT_EQ(out, expected);
            }
        }
    }
}

TEST(RowConvert, IndexedRowsGoThroughTheTable) {
    std::uint32_t words[256];
    std::uint8_t bytes[256];
    for (int i = 0; i < 256; ++i) {
        // The multiplier is odd, so all 256 words differ modulo 2^32 and a wrong index cannot give
        // the right value.
        words[i] = std::uint32_t(i) * 2654435761u;
        // Wraps modulo 256 and, 7 being odd, uses each byte value once: i = 37 gives -4, stored as
        // 252.
        bytes[i] = std::uint8_t(255 - i * 7);
    }
    for (int n = 0; n <= kLongest; ++n) {
        SCOPED_TRACE(testing::Message() << n << " pixels");
        const std::vector<std::uint8_t> in = Noise(std::size_t(n));
        std::vector<std::uint32_t> wordsOut(std::size_t(n) + 1, 0xDEADBEEF), wordsExpected(wordsOut);
        std::vector<std::uint8_t> bytesOut(std::size_t(n) + 1, 0xEE), bytesExpected(bytesOut);
        for (int i = 0; i < n; ++i) {
            wordsExpected[std::size_t(i)] = words[in[std::size_t(i)]];
            bytesExpected[std::size_t(i)] = bytes[in[std::size_t(i)]];
        }
        LookUpWords(wordsOut.data(), in.data(), n, words);
        LookUpBytes(bytesOut.data(), in.data(), n, bytes);
        EXPECT_EQ(wordsOut, wordsExpected);
        EXPECT_EQ(bytesOut, bytesExpected);
    }
}

}  // namespace
