#include "host/sdl_keys.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/window.h"

namespace platform::host {

namespace {

struct KeyName {
    SDL_Keycode sdl;
    WORD vk;
};

constexpr std::array kNamedKeys = {
    KeyName{SDLK_ESCAPE, VK_ESCAPE}, KeyName{SDLK_RETURN, VK_RETURN}, KeyName{SDLK_KP_ENTER, VK_RETURN},
    KeyName{SDLK_SPACE, VK_SPACE},   KeyName{SDLK_TAB, VK_TAB},       KeyName{SDLK_BACKSPACE, VK_BACK},
    KeyName{SDLK_LEFT, VK_LEFT},     KeyName{SDLK_RIGHT, VK_RIGHT},   KeyName{SDLK_UP, VK_UP},
    KeyName{SDLK_DOWN, VK_DOWN},     KeyName{SDLK_HOME, VK_HOME},     KeyName{SDLK_END, VK_END},
    KeyName{SDLK_DELETE, VK_DELETE}, KeyName{SDLK_LSHIFT, VK_SHIFT},  KeyName{SDLK_RSHIFT, VK_SHIFT},
    KeyName{SDLK_LCTRL, VK_CONTROL}, KeyName{SDLK_RCTRL, VK_CONTROL}, KeyName{SDLK_LALT, VK_MENU},
    KeyName{SDLK_RALT, VK_MENU},
};

// Letters follow the layout (the key's symbol); a key whose symbol is no
// letter still counts by its position, as a US keyboard would label it.
WORD LetterOrDigit(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return WORD('A' + (key.sym - SDLK_a));
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return WORD(key.sym);
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return WORD('A' + (key.scancode - SDL_SCANCODE_A));
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
        return WORD('1' + (key.scancode - SDL_SCANCODE_1));
    if (key.scancode == SDL_SCANCODE_0) return WORD('0');
    return 0;
}

// Code points 0x80-0x9F of Windows-1252 (0 where the code page has none).
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<char> Windows1252Of(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return char(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == code) return char(0x80 + i);
    }
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `at`, moving past it; nothing when malformed
// (then `at` has moved past the bytes read so far).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    std::uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                : lead >= 0xE0 && lead <= 0xEF ? 2
                : lead >= 0xF0 && lead <= 0xF4 ? 3
                                               : -1;
    if (extra < 0 || at + std::size_t(extra) > text.size()) return std::nullopt;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte(at++) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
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

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        std::optional<char32_t> code = NextCodePoint(utf8, at);
        std::optional<char> ansi = code ? Windows1252Of(*code) : std::nullopt;
        if (ansi) out += *ansi;
    }
    return out;
}

}  // namespace platform::host
