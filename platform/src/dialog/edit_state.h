// What a single-line edit keeps between messages, and how its text lies in
// its client area.
#pragma once

#include <string>
#include <string_view>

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

// The characters shown for bytes of the text (from boundary to boundary), in
// UTF-16: the password character in place of each character.
std::u16string ShownText(const EditState& s, std::string_view bytes);

// The width of shown characters in the edit's font.
int TextWidth(HWND hwnd, HFONT font, const std::u16string& shown);

// Where the caret lies before character `index`, in client coordinates.
int CaretX(HWND hwnd, const EditState& s, std::size_t index);

void PaintEdit(HWND hwnd, const EditState& s);

}  // namespace platform::dlg
