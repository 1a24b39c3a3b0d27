// Written by saver/res/make_artwork.py: change the script and run it again.
// The saver's icon, 32 x 32: a framed photograph of a lake under hills and a
// sun. A blank is transparent.
#include "res/resources.h"

namespace {

constexpr char kLegend[] = "kmdonptsargybfcw";

constexpr COLORREF kColours[] = {
    RGB(0, 0, 0),        // k black
    RGB(128, 0, 0),      // m maroon
    RGB(0, 128, 0),      // d dark green
    RGB(128, 128, 0),    // o olive
    RGB(0, 0, 128),      // n navy
    RGB(128, 0, 128),    // p purple
    RGB(0, 128, 128),    // t teal
    RGB(192, 192, 192),  // s silver
    RGB(128, 128, 128),  // a grey
    RGB(255, 0, 0),      // r red
    RGB(0, 255, 0),      // g green
    RGB(255, 255, 0),    // y yellow
    RGB(0, 0, 255),      // b blue
    RGB(255, 0, 255),    // f fuchsia
    RGB(0, 255, 255),    // c cyan
    RGB(255, 255, 255),  // w white
};

// clang-format off
constexpr const char* kRows[] = {
    "                                ",
    "                                ",
    " kkkkkkkkkkkkkkkkkkkkkkkkkkkkk  ",
    " kwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    " kwwwwwwwwwwwwwwwwwwwwwwwwwwwkaa",
    " kwwcccccccccccccccccccccccwwkaa",
    " kwwcccccccccccccccyyycccccwwkaa",
    " kwwccccccccccccccyyyyyccccwwkaa",
    " kwwcccccccccccccyyyyyyycccwwkaa",
    " kwwcccccccccccccyyyyyyycccwwkaa",
    " kwwcccccccccccccyyyyyyycccwwkaa",
    " kwwcccccdddccccccyyyyyccccwwkaa",
    " kwwcccdddddddcccccyyycccccwwkaa",
    " kwwcdddddddddddcccccccccccwwkaa",
    " kwwddddddddddddddcccgggcccwwkaa",
    " kwwdddddddddddddddgggggggcwwkaa",
    " kwwdddddddddddddggggggggggwwkaa",
    " kwwdddddddddddggggggggggggwwkaa",
    " kwwdddddddddggggggggggggggwwkaa",
    " kwwdddddddggggggggggggggggwwkaa",
    " kwwnnnnnnnnnnnnnnnnnnnnnnnwwkaa",
    " kwwbbttttbbbbtttwwbbbttttbwwkaa",
    " kwwbbbbbbbbbbbbbbbbbwwbbbbwwkaa",
    " kwwbbbbbbbbttttbbbbttttbbbwwkaa",
    " kwwbbbbbbbbbbbbbbbwwbbbbbbwwkaa",
    " kwwbbbttttbbbbttttbbbbttttwwkaa",
    " kwwbbbbbbbbbbbbbbbbbbbbbbbwwkaa",
    " kwwwwwwwwwwwwwwwwwwwwwwwwwwwkaa",
    " kwwwwwwwwwwwwwwwwwwwwwwwwwwwkaa",
    " kkkkkkkkkkkkkkkkkkkkkkkkkkkkkaa",
    "   aaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "   aaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
};
// clang-format on

}  // namespace

const IconResource SaverIcon{32, 32, kLegend, kColours, kRows};
