/*
 * Hosts controls on a parent window and turns the WM_COMMAND messages that reach it into text. The
 * window procedure appends to one string shared by the whole process, which Notes hands over and
 * empties. The key helpers queue their input through the base fixture and then drain the queue, so
 * its effects are in the notes when they return.
 */
#include "control_fixture.h"

#include <map>

#include "platform/gdi.h"

namespace dialog_tests {
namespace {

// The window procedure is a plain function without access to the fixture, so the text is static.
// It outlives a test, which is why SetUp clears it.
std::string& Noted() {
    static std::string notes;
    return notes;
}

// A code missing from the table is noted as its number.
std::string CodeName(WORD code) {
    static const std::map<WORD, const char*> names = {
        {BN_CLICKED, "BN_CLICKED"}, {EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"},
        {EN_CHANGE, "EN_CHANGE"},   {EN_UPDATE, "EN_UPDATE"},     {EN_MAXTEXT, "EN_MAXTEXT"},
    };
    auto found = names.find(code);
    return found == names.end() ? std::to_string(code) : found->second;
}

// The id comes in wParam; lParam has the control's window in its low word and the code in its high
// word.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        std::string& notes = Noted();
        WORD code = HIWORD(DWORD(lParam));
        notes += (notes.empty() ? "" : " ") + std::to_string(wParam) + ":" + CodeName(code);
        // A click notes the button's check as the parent sees it then.
        if (code == BN_CLICKED)
            notes += "(" + std::to_string(SendMessage(HWND(LOWORD(DWORD(lParam))), BM_GETCHECK, 0, 0)) + ")";
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void ControlTest::SetUp() {
    DialogTest::SetUp();
    Noted().clear();
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ControlParent";
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    ASSERT_TRUE(RegisterClass(&wc));
    parent = CreateWindowEx(0, "ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(), HINSTANCE(),
                            nullptr);
    // A negative height asks for the character height, without the internal leading.
    font = CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    Drain();
}

void ControlTest::TearDown() {
    // Destroying the parent destroys its controls too, so no control still uses the font when it
    // is deleted.
    DestroyWindow(parent);
    DeleteObject(font);
    DialogTest::TearDown();
}

HWND ControlTest::Make(const char* className, const char* text, DWORD style, RECT r, INT16 id) {
    HWND control =
        CreateWindowEx(0, className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, INT16(r.right - r.left),
                       INT16(r.bottom - r.top), parent, HMENU(WORD(id)), HINSTANCE(), nullptr);
    SendMessage(control, WM_SETFONT, font.value, FALSE);
    return control;
}

void ControlTest::Drain() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::string ControlTest::Notes() {
    std::string notes = Noted();
    Noted().clear();
    return notes;
}

void ControlTest::Key(WORD vk, BYTE character) {
    Press(vk, character);
    Drain();
}

void ControlTest::KeyWith(WORD modifier, WORD vk, BYTE character) {
    PressWith(modifier, vk, character);
    Drain();
}

void ControlTest::TypeNow(const char* text) {
    Type(text);
    Drain();
}

}  // namespace dialog_tests
