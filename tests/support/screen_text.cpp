#include "screen_text.h"

#include "platform/host_screen.h"
#include "platform/window.h"

namespace testing_support {
namespace {

std::uint32_t Xrgb(COLORREF colour) {
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace

Picture ScreenPicture() {
    Picture picture;
    picture.width = platform::ScreenWidth();
    picture.height = platform::ScreenHeight();
    picture.xrgb.resize(std::size_t(picture.width) * std::size_t(picture.height));
    platform::CopyScreenXrgb(picture.xrgb.data(), std::size_t(picture.width) * 4);
    return picture;
}

Picture TextPicture(const std::string& text, const TextFont& font, COLORREF ink, COLORREF paper) {
    HDC dc = CreateCompatibleDC(HDC());
    HFONT face =
        CreateFont(font.pixels, 0, 0, 0, font.bold ? 700 : 400, 0, font.underline ? 1 : 0, 0, 0, 0, 0, 0, 0, font.face);
    HGDIOBJ oldFont = SelectObject(dc, face);
    DWORD extent = GetTextExtent(dc, text.c_str(), INT16(text.size()));
    Picture picture;
    picture.width = LOWORD(extent);
    picture.height = HIWORD(extent);
    // Of the screen's format: a bitmap compatible with a memory DC is monochrome.
    HDC screen = GetDC(HWND());
    HBITMAP bitmap = CreateCompatibleBitmap(screen, INT16(picture.width), INT16(picture.height));
    ReleaseDC(HWND(), screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, INT16(picture.width), INT16(picture.height)};
    HBRUSH brush = CreateSolidBrush(paper);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    TextOut(dc, 0, 0, text.c_str(), INT16(text.size()));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.xrgb.push_back(Xrgb(GetPixel(dc, INT16(x), INT16(y))));
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(face);
    DeleteDC(dc);
    return picture;
}

std::optional<Offset> FindText(const Picture& picture, const std::string& text, const TextFont& font, COLORREF ink,
                               COLORREF paper) {
    return FindPicture(picture, TextPicture(text, font, ink, paper));
}

}  // namespace testing_support
