// DISPLAYMESSAGE: a one-line status text, black on a red box, centred left to
// right on the saver window with its top edge on the window's centre line.
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace {

constexpr UINT kCentredAtCurrentPosition = TA_CENTER | TA_UPDATECP | TA_TOP;
// Names up to this length (what the record's name field holds) are drawn
// whole, as they come; a longer one is shortened in its middle when the text
// would not fit the window.
constexpr std::size_t kClassicNameLength = sizeof(SaverSettings::currentImage) - 1;
constexpr char kEllipsis[] = "...";

// The fixed text of a kind, and whether the name follows it; null for kinds
// without a text.
const char* FixedText(WORD kind, bool* withName) {
    *withName = kind == kMessageLoading || kind == kMessageLoadFailed;
    switch (kind) {
        case kMessageLoading:
            return "Loading Image: ";
        case kMessageNoImage:
            return "No Image was selected.  Run SETUP to select an image.";
        case kMessageLoadFailed:
            return "Unable to load file: ";
        default:
            return nullptr;
    }
}

INT16 Length(std::size_t length) { return static_cast<INT16>(std::min<std::size_t>(length, 0x7FFF)); }

INT16 WidthOf(HDC dc, const std::string& text) {
    return INT16(LOWORD(GetTextExtent(dc, text.data(), Length(text.size()))));
}

INT16 WidthOf(HDC dc, const std::u16string& text) {
    SIZE size;
    return GetTextExtentPointW(dc, text.data(), Length(text.size()), &size) ? size.cx : INT16(0);
}

void Draw(HDC dc, const std::string& text) { TextOut(dc, 0, 0, text.data(), Length(text.size())); }
void Draw(HDC dc, const std::u16string& text) { TextOutW(dc, 0, 0, text.data(), Length(text.size())); }

// A cut that splits no surrogate pair of wide text.
std::size_t CutAt(const std::string&, std::size_t at) { return at; }
std::size_t CutAt(const std::u16string& text, std::size_t at) {
    bool insidePair = at > 0 && at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF;
    return insidePair ? at - 1 : at;
}

// `fixed` and `name` as one text no wider than `width`: the name keeps its
// start and its end around "..." when it does not fit whole.
template <class Text>
Text FittedText(HDC dc, const Text& fixed, const Text& name, INT16 width) {
    Text whole = fixed + name;
    if (WidthOf(dc, whole) <= width) return whole;
    const Text ellipsis(kEllipsis, kEllipsis + std::strlen(kEllipsis));
    auto shortened = [&](std::size_t kept) {
        std::size_t head = CutAt(name, (kept + 1) / 2);
        std::size_t tail = CutAt(name, name.size() - kept / 2);
        return fixed + name.substr(0, head) + ellipsis + name.substr(tail);
    };
    std::size_t low = 0, high = name.size() - 1;  // `low` units of the name fit
    while (low < high) {
        std::size_t middle = (low + high + 1) / 2;
        if (WidthOf(dc, shortened(middle)) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return shortened(low);
}

std::u16string Utf16Of(const char* text) {
    INT16 units = MultiByteToWideChar(CP_UTF8, 0, text, Length(std::strlen(text)), nullptr, 0);
    std::u16string wide(std::size_t(units), u'\0');
    if (units > 0) MultiByteToWideChar(CP_UTF8, 0, text, Length(std::strlen(text)), wide.data(), units);
    return wide;
}

// The fixed text with the name (whole when short, else fitted to `width`).
template <class Text>
void DrawComposed(HDC dc, const Text& fixed, const Text& name, bool fitted, INT16 width) {
    Draw(dc, fitted ? FittedText(dc, fixed, name, width) : fixed + name);
}

void DrawCentred(HWND window, const char* fixed, const char* name) {
    HDC dc = GetDC(window);
    RECT frame;
    GetWindowRect(window, &frame);
    INT16 centreX = static_cast<INT16>((frame.right - frame.left) / 2);
    INT16 centreY = static_cast<INT16>((frame.bottom - frame.top) / 2);
    SetBkColor(dc, RGB(255, 0, 0));
    SetTextAlign(dc, kCentredAtCurrentPosition);
    MoveTo(dc, centreX, centreY);
    const char* shown = name ? name : "";
    bool fitted = std::strlen(shown) > kClassicNameLength;
    INT16 width = static_cast<INT16>(frame.right - frame.left);
    // A name of the file system is UTF-8 by convention, drawn as its characters.
    if (platform::ShownAsUtf8(shown)) {
        DrawComposed(dc, Utf16Of(fixed), Utf16Of(shown), fitted, width);
    } else {
        DrawComposed(dc, std::string(fixed), std::string(shown), fitted, width);
    }
    ReleaseDC(window, dc);
}

}  // namespace

extern "C" WORD DISPLAYMESSAGE(HWND window, WORD kind, const char* name) {
    bool withName = false;
    const char* fixed = FixedText(kind, &withName);
    if (fixed == nullptr) return 1;
    DrawCentred(window, fixed, withName ? name : nullptr);
    return 1;
}
