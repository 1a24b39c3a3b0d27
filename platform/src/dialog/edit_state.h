// What a single-line edit keeps between messages, and how its text lies in
// its client area.
#pragma once

#include <string>

#include "dialog/edit_buffer.h"
#include "platform/dialog.h"

namespace platform::dlg {

struct EditState {
    EditBuffer buffer;
    HFONT font;
    char passwordChar = 0;  // shown for every character when set
    int scroll = 0;         // pixels of the text scrolled off to the left
    bool focused = false;
    bool selecting = false;  // the mouse is dragging a selection
    bool modified = false;
};

// Pixels between the client area's sides and the text.
inline constexpr int kEditMargin = 1;

// The text as shown: the password character in place of each character.
std::string ShownText(const EditState& s, const std::string& text);

// The width of a text in the edit's font.
int TextWidth(HWND hwnd, HFONT font, const std::string& text);

// Where the caret lies before character `index`, in client coordinates.
int CaretX(HWND hwnd, const EditState& s, std::size_t index);

void PaintEdit(HWND hwnd, const EditState& s);

}  // namespace platform::dlg
