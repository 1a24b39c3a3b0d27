// A two-pass colour quantiser for the pictures libjpeg cannot quantise
// (four-component ones, turned into true colour first): the whole picture
// is held and its colours counted, a median cut chooses at most 256 colours,
// then every row is mapped to them with Floyd–Steinberg dithering. Its
// memory comes from the decoder's image pool, so it goes with the decoder on
// every ending of a pass, the decoder's jump included.
#pragma once

#include <cstdint>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

// The chosen colours, as the rows of a colour map.
struct QuantisedColours {
    WORD count = 0;
    BYTE blue[256] = {};
    BYTE green[256] = {};
    BYTE red[256] = {};
};

// The bytes the quantiser needs for a picture of that size.
std::uint64_t QuantiserBytes(std::uint32_t width, std::uint32_t height);

// Takes the memory for a picture of `width` × `height` from the pool of
// `decompress`; a failed allocation leaves through the decoder's error exit.
void StartQuantiser(j_decompress_ptr decompress, std::uint32_t width, std::uint32_t height);

// Row y (0 = top) of the held picture, blue, green, red: filled by the
// caller, then counted.
BYTE* QuantiserRow(std::uint32_t y);
void CountRow(std::uint32_t y);

// Row y, the last one filled, counted with `copies` copies of it that
// follow it unheld: the quantiser then holds y + 1 rows.
void CountRowAndCopies(std::uint32_t y, std::uint32_t copies);
// The rows held, from the top: the picture's height unless copies were
// counted.
std::uint32_t QuantiserRowsHeld();

// After every row is counted: chooses the colours.
const QuantisedColours& ChooseColours();

// Row y (below the rows held) mapped to the chosen colours with dithering,
// one index per pixel. Rows are mapped in order from the top, each once.
void MapRow(std::uint32_t y, BYTE* indices);

}  // namespace quillom
