#include "decode_pass_ink.h"

namespace quillom {
namespace {

// The light a colour channel keeps under its ink and the black ink, each
// given as the fraction of light it lets through (255 = all).
inline BYTE Through(unsigned colourLight, unsigned blackLight) {
    return static_cast<BYTE>((colourLight * blackLight + 127) / 255);
}

}  // namespace

void InkRowToBgr(const BYTE* ink, BYTE* bgr, std::uint32_t width, bool inverted) {
    const unsigned flip = inverted ? 0 : 255;
    for (std::uint32_t x = 0; x < width; ++x, ink += 4, bgr += 3) {
        unsigned black = ink[3] ^ flip;
        BYTE red = Through(ink[0] ^ flip, black);
        BYTE green = Through(ink[1] ^ flip, black);
        BYTE blue = Through(ink[2] ^ flip, black);
        bgr[0] = blue;
        bgr[1] = green;
        bgr[2] = red;
    }
}

}  // namespace quillom
