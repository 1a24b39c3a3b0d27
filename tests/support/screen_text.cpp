/*
 * Turns the screen, a window's client area or a freshly drawn text into a Picture with 0x00RRGGBB
 * pixels, so that they can be compared. Both TextPicture overloads hand DrawnText one function
 * that measures and one that draws, and differ only in the GDI calls for narrow and wide text.
 * FindText and ShowsTextAlone draw the expected text this way and search for it in the given
 * picture.
 */
#include "screen_text.h"

#include "platform/host_screen.h"
#include "platform/window.h"

namespace testing_support {
namespace {

// A COLORREF holds red in its lowest byte, so the channels change places: RGB(0x12, 0x34, 0x56) is
// 0x00563412 and becomes 0x00123456.
std::uint32_t Xrgb(COLORREF colour) {
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace

Picture ScreenPicture() {
    Picture picture;
    picture.width = platform::ScreenWidth();
    picture.height = platform::ScreenHeight();
    picture.xrgb.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // The second argument is the length of a row in bytes, at four bytes per pixel with no
    // padding.
    platform::CopyScreenXrgb(picture.xrgb.data(), std::size_t(picture.width) * 4);
    return picture;
}

namespace {

// `text` drawn by `draw(dc)` in `font`, `size` giving its cell's extent.
template <class Size, class Draw>
Picture DrawnText(const TextFont& font, COLORREF ink, COLORREF paper, Size size, Draw draw) {
    HDC dc = CreateCompatibleDC(HDC());
    HFONT face =
        CreateFont(font.pixels, 0, 0, 0, font.bold ? 700 : 400, 0, font.underline ? 1 : 0, 0, 0, 0, 0, 0, 0, font.face);
    // The font has to be selected before size(dc) runs, because the extent is measured in the DC's
    // current font.
    HGDIOBJ oldFont = SelectObject(dc, face);
    Picture picture;
    SIZE extent = size(dc);
    picture.width = extent.cx;
    picture.height = extent.cy;
    // Of the screen's format: a bitmap compatible with a memory DC is monochrome.
    HDC screen = GetDC(HWND());
    HBITMAP bitmap = CreateCompatibleBitmap(screen, INT16(picture.width), INT16(picture.height));
    ReleaseDC(HWND(), screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, INT16(picture.width), INT16(picture.height)};
    HBRUSH brush = CreateSolidBrush(paper);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // Text is drawn without a background of its own, so the paper filled in above stays between
    // the strokes.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    draw(dc);
    // Pixels are appended row by row from the top, and must be read while the bitmap is still
    // selected into the DC.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.xrgb.push_back(Xrgb(GetPixel(dc, INT16(x), INT16(y))));
    }
    // The old objects go back first, since a bitmap or font should not be deleted while a DC has
    // it selected.
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(face);
    DeleteDC(dc);
    return picture;
}

}  // namespace

Picture ClientPicture(HWND window) {
    Picture screen = ScreenPicture();
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Picture picture;
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    picture.width = client.right;
    picture.height = client.bottom;
    for (int y = 0; y < picture.height; ++y) {
        // With the client origin at 100,50 on the screen, client pixel 3,2 is read from 103,52.
        // Whatever covers the window there is copied too.
        for (int x = 0; x < picture.width; ++x) picture.xrgb.push_back(screen.at(origin.x + x, origin.y + y));
    }
    return picture;
}

Picture TextPicture(const std::string& text, const TextFont& font, COLORREF ink, COLORREF paper) {
    const INT16 length = INT16(text.size());
    auto size = [&](HDC dc) {
        // The result packs the width into the low word and the height into the high word.
        DWORD extent = GetTextExtent(dc, text.c_str(), length);
        return SIZE{INT16(LOWORD(extent)), INT16(HIWORD(extent))};
    };
    return DrawnText(font, ink, paper, size, [&](HDC dc) { TextOut(dc, 0, 0, text.c_str(), length); });
}

Picture TextPicture(std::u16string_view text, const TextFont& font, COLORREF ink, COLORREF paper) {
    const INT16 length = INT16(text.size());
    auto size = [&](HDC dc) {
        SIZE extent{};
        GetTextExtentPointW(dc, text.data(), length, &extent);
        return extent;
    };
    return DrawnText(font, ink, paper, size, [&](HDC dc) { TextOutW(dc, 0, 0, text.data(), length); });
}

std::optional<Offset> FindText(const Picture& picture, const std::string& text, const TextFont& font, COLORREF ink,
                               COLORREF paper) {
    return FindPicture(picture, TextPicture(text, font, ink, paper));
}

std::optional<Offset> FindText(const Picture& picture, std::u16string_view text, const TextFont& font, COLORREF ink,
                               COLORREF paper) {
    return FindPicture(picture, TextPicture(text, font, ink, paper));
}

::testing::AssertionResult ShowsTextAlone(const Picture& picture, std::u16string_view text, const TextFont& font,
                                          int left) {
    constexpr COLORREF kInk = RGB(0, 0, 0), kPaper = RGB(255, 255, 255);
    Picture cell = TextPicture(text, font, kInk, kPaper);
    std::optional<Offset> at = FindPicture(picture, cell);
    if (!at) return ::testing::AssertionFailure() << "the text is not shown";
    if (at->x != left) return ::testing::AssertionFailure() << "the text is at x " << at->x << ", not " << left;
    // Tolerance 0 counts pure black only. If the text cell has 40 such pixels and the picture 41,
    // there is black besides the text and the check fails.
    const int ink = CountPixelsNear(cell, 0, 0), shownInk = CountPixelsNear(picture, 0, 0);
    if (ink != shownInk) return ::testing::AssertionFailure() << shownInk << " black pixels, the text has " << ink;
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
