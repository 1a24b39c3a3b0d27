// DISPLAYMESSAGE: a one-line status text, black on a red box, centred left to
// right on the saver window with its top edge on the window's centre line.
#include <cstring>

#include "platform/gdi.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace {

constexpr std::size_t kTextBytes = 200;
constexpr UINT kCentredAtCurrentPosition = TA_CENTER | TA_UPDATECP | TA_TOP;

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

// The fixed text, then as much of the name as the buffer holds.
void ComposeText(char (&text)[kTextBytes], const char* fixed, const char* name) {
    std::size_t length = std::strlen(fixed);
    std::memcpy(text, fixed, length + 1);
    if (name == nullptr) return;
    std::size_t room = kTextBytes - 1 - length;
    std::size_t nameLength = strnlen(name, room);
    std::memcpy(text + length, name, nameLength);
    text[length + nameLength] = '\0';
}

void DrawCentred(HWND window, const char* text) {
    HDC dc = GetDC(window);
    RECT frame;
    GetWindowRect(window, &frame);
    INT16 centreX = static_cast<INT16>((frame.right - frame.left) / 2);
    INT16 centreY = static_cast<INT16>((frame.bottom - frame.top) / 2);
    SetBkColor(dc, RGB(255, 0, 0));
    SetTextAlign(dc, kCentredAtCurrentPosition);
    MoveTo(dc, centreX, centreY);
    TextOut(dc, 0, 0, text, static_cast<INT16>(std::strlen(text)));
    ReleaseDC(window, dc);
}

}  // namespace

extern "C" WORD DISPLAYMESSAGE(HWND window, WORD kind, const char* name) {
    bool withName = false;
    const char* fixed = FixedText(kind, &withName);
    if (fixed == nullptr) return 1;
    char text[kTextBytes];
    ComposeText(text, fixed, withName ? name : nullptr);
    DrawCentred(window, text);
    return 1;
}
