// Translation of SDL's keyboard events into what the classic system sees:
// virtual-key codes and Windows-1252 characters.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "platform/types.h"

namespace platform::host {

// The virtual-key code of a key (letters and digits as their upper-case
// ASCII code, F1-F12, Esc, Return, Space, Tab, Back, the arrows, Home, End,
// Delete, Shift, Ctrl, Alt); 0 for a key the classic system has no code for
// here.
WORD VirtualKeyOf(const SDL_Keysym& key);

// The character of a key that SDL reports no text for: the control codes of
// Return, Tab, Back and Esc, and of Ctrl with a letter (Ctrl+A is 1); 0 for
// none.
BYTE ControlCharacterOf(WORD vk, Uint16 modifiers);

}  // namespace platform::host
