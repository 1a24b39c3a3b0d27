/*
 * Paints a small folder pixel by pixel from one of two character maps. DrawFolder picks the map by
 * `open` and has ColourOf turn each letter into a colour.
 */
#include "commdlg/folder_icons.h"

namespace platform::commdlg {
namespace {

// 'k' outline, 'y' the folder, 'w' the open folder's inside; blanks stay.
constexpr const char* kClosed[kFolderHeight] = {
    " kkkkk          ", "kyyyyyk         ", "kyyyyyykkkkkkkk ", "kyyyyyyyyyyyyyk ",
    "kyyyyyyyyyyyyyk ", "kyyyyyyyyyyyyyk ", "kyyyyyyyyyyyyyk ", "kyyyyyyyyyyyyyk ",
    "kyyyyyyyyyyyyyk ", "kyyyyyyyyyyyyyk ", "kkkkkkkkkkkkkkk ",
};
// Both maps have the same size, so one pair of loops serves them. A changed row must keep its 16
// characters, since DrawFolder reads that many without looking for the end.
constexpr const char* kOpen[kFolderHeight] = {
    " kkkkk          ", "kwwwwwk         ", "kwwwwwwkkkkkkk  ", "kwwwwwwwwwwwwk  ",
    "kwwkkkkkkkkkkkkk", "kwkyyyyyyyyyyyyk", "kwkyyyyyyyyyyyk ", "kkyyyyyyyyyyyyk ",
    "kkyyyyyyyyyyyk  ", "kyyyyyyyyyyyyk  ", "kkkkkkkkkkkkkk  ",
};

COLORREF ColourOf(char legend) {
    switch (legend) {
        case 'k':
            return RGB(0, 0, 0);
        case 'y':
            return RGB(255, 255, 0);
        default:
            return RGB(255, 255, 255);
    }
}

}  // namespace

void DrawFolder(HDC dc, int x, int y, bool open) {
    const char* const* rows = open ? kOpen : kClosed;
    for (int row = 0; row < kFolderHeight; ++row) {
        for (int column = 0; column < kFolderWidth; ++column) {
            char legend = rows[row][column];
            // A blank sets no pixel, so whatever background was painted before shows around the
            // folder.
            if (legend != ' ') SetPixel(dc, INT16(x + column), INT16(y + row), ColourOf(legend));
        }
    }
}

}  // namespace platform::commdlg
