/*
 * Maps an SDL key to a virtual-key code in three passes: the function-key range, the table of
 * named keys, then letters and digits, first by symbol and then by position. ControlCharacterOf
 * works on the resulting code and the modifiers, and keeps no state.
 */
#include "host/sdl_keys.h"

#include <array>

#include "platform/window.h"

namespace platform::host {

namespace {

struct KeyName {
    SDL_Keycode sdl;
    WORD vk;
};

// Several SDL keys may share one code: left and right Shift, Ctrl and Alt are not told apart, nor
// are the two Enter keys.
constexpr std::array kNamedKeys = {
    KeyName{SDLK_ESCAPE, VK_ESCAPE}, KeyName{SDLK_RETURN, VK_RETURN}, KeyName{SDLK_KP_ENTER, VK_RETURN},
    KeyName{SDLK_SPACE, VK_SPACE},   KeyName{SDLK_TAB, VK_TAB},       KeyName{SDLK_BACKSPACE, VK_BACK},
    KeyName{SDLK_LEFT, VK_LEFT},     KeyName{SDLK_RIGHT, VK_RIGHT},   KeyName{SDLK_UP, VK_UP},
    KeyName{SDLK_DOWN, VK_DOWN},     KeyName{SDLK_HOME, VK_HOME},     KeyName{SDLK_END, VK_END},
    KeyName{SDLK_DELETE, VK_DELETE}, KeyName{SDLK_LSHIFT, VK_SHIFT},  KeyName{SDLK_RSHIFT, VK_SHIFT},
    KeyName{SDLK_LCTRL, VK_CONTROL}, KeyName{SDLK_RCTRL, VK_CONTROL}, KeyName{SDLK_LALT, VK_MENU},
    KeyName{SDLK_RALT, VK_MENU},     KeyName{SDLK_PAGEUP, VK_PRIOR},  KeyName{SDLK_PAGEDOWN, VK_NEXT},
};

// Letters follow the layout (the key's symbol); a key whose symbol is no
// letter still counts by its position, as a US keyboard would label it.
WORD LetterOrDigit(const SDL_Keysym& key) {
    // A Cyrillic symbol on the key where a US keyboard has Q fails both symbol tests and gives 'Q'
    // by its scancode.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return WORD('A' + (key.sym - SDLK_a));
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return WORD(key.sym);
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return WORD('A' + (key.scancode - SDL_SCANCODE_A));
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return WORD('1' + (key.scancode - SDL_SCANCODE_1));
    // SDL numbers the 0 key after 9, so it falls outside the 1 to 9 range above.
    if (key.scancode == SDL_SCANCODE_0) return WORD('0');
    return 0;
}

}  // namespace

WORD VirtualKeyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return WORD(VK_F1 + (key.sym - SDLK_F1));
    for (const KeyName& named : kNamedKeys) {
        if (named.sdl == key.sym) return named.vk;
    }
    return LetterOrDigit(key);
}

BYTE ControlCharacterOf(WORD vk, Uint16 modifiers) {
    bool ctrl = (modifiers & KMOD_CTRL) != 0, alt = (modifiers & KMOD_ALT) != 0;
    // Ctrl+C gives 'C' - 'A' + 1 = 3. With Alt also held, as AltGr may be reported, a letter gives
    // no control character.
    if (ctrl && !alt && vk >= 'A' && vk <= 'Z') return BYTE(vk - 'A' + 1);
    switch (vk) {
        case VK_RETURN:
            return ctrl ? 0x0A : 0x0D;
        case VK_TAB:
            return 0x09;
        case VK_BACK:
            return ctrl ? 0x7F : 0x08;
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
    }
}

}  // namespace platform::host
