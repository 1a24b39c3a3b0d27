// What the SDL host makes of SDL's keyboard events: virtual-key codes by
// symbol with the key's position as a fallback and the control characters
// SDL types no text for.
#include "host/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"

namespace {

using platform::host::ControlCharacterOf;
using platform::host::VirtualKeyOf;

SDL_Keysym Key(SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    return key;
}

TEST(SdlKeysTest, VirtualKeys) {
    struct Case {
        SDL_Keysym key;
        WORD vk;
    };
    const Case cases[] = {
        {Key(SDLK_a, SDL_SCANCODE_Q), 'A'},  // a letter counts by its symbol (AZERTY)
        {Key(SDLK_z), 'Z'},
        {Key(SDLK_SEMICOLON, SDL_SCANCODE_M), 'M'},  // a key whose symbol is no letter: by position
        {Key(SDLK_AMPERSAND, SDL_SCANCODE_1), '1'},  // the digit row by position
        {Key(SDLK_0), '0'},
        {Key(SDLK_F1), VK_F1},
        {Key(SDLK_F12), VK_F12},
        {Key(SDLK_KP_ENTER), VK_RETURN},
        {Key(SDLK_RSHIFT), VK_SHIFT},
        {Key(SDLK_RCTRL), VK_CONTROL},
        {Key(SDLK_RALT), VK_MENU},
        {Key(SDLK_BACKSPACE), VK_BACK},
        {Key(SDLK_DOWN), VK_DOWN},
        {Key(SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK), 0},  // no code of its own here
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.key), c.vk) << "sym " << c.key.sym;
}

TEST(SdlKeysTest, ControlCharacters) {
    struct Case {
        WORD vk;
        Uint16 modifiers;
        BYTE character;
    };
    const Case cases[] = {
        {VK_RETURN, KMOD_NONE, 0x0D}, {VK_RETURN, KMOD_LCTRL, 0x0A},    {VK_TAB, KMOD_LSHIFT, 0x09},
        {VK_BACK, KMOD_NONE, 0x08},   {VK_ESCAPE, KMOD_NONE, 0x1B},     {'A', KMOD_LCTRL, 0x01},
        {'Z', KMOD_RCTRL, 0x1A},      {'A', KMOD_LCTRL | KMOD_RALT, 0},  // AltGr: the layout's text, not a control
        {'A', KMOD_NONE, 0},          {VK_F1, KMOD_LCTRL, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlCharacterOf(c.vk, c.modifiers), c.character) << "vk " << c.vk << " mod " << c.modifiers;
    }
}

}  // namespace
