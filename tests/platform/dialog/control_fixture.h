// Controls on a plain parent window: they are made with CreateWindowEx in
// the dialog font, input goes through the queue, and the parent logs the
// notifications it gets as "id:CODE".
#pragma once

#include <string>

#include "dialog_fixture.h"

namespace dialog_tests {

class ControlTest : public DialogTest {
public:
    // Takes and dispatches every message the queue has now.
    static void Drain();
    // The notifications since the last call.
    static std::string Notes();
    // Presses and releases a key, the control with the focus getting them.
    static void Key(WORD vk, BYTE character = 0);
    static void KeyWith(WORD modifier, WORD vk, BYTE character = 0);
    static void TypeNow(const char* text);

protected:
    void SetUp() override;
    void TearDown() override;

    // A control of `className` at a place in pixels of the parent's client area.
    HWND Make(const char* className, const char* text, DWORD style, RECT place, INT16 id = 100);

    HWND parent;
    HFONT font;
};

}  // namespace dialog_tests
