/*
 * Converts between Windows-1252, UTF-8 and UTF-16 by way of code points. NextCodePoint is the one
 * UTF-8 decoder: the callers loop over it with a shared position, and it always moves at least one
 * byte, so malformed input can't stall them. The single table for 0x80-0x9F serves both directions
 * of the Windows-1252 mapping.
 */
#include "core/code_page.h"

#include <array>

namespace platform {
namespace {

// Code points of 0x80-0x9F; the unassigned bytes stand for themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool Unassigned(std::size_t index) { return kHighControls[index] == 0x80 + index; }

// Three bytes are the longest form written, which is enough for the code points of UnicodeOf1252,
// all below 0x10000.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t UnicodeOf1252(BYTE character) {
    if (character >= 0x80 && character < 0xA0) return kHighControls[character - 0x80];
    return character;
}

std::optional<char> Windows1252Of(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return char(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // Unassigned bytes are skipped, so the mapping isn't symmetric: UnicodeOf1252 turns 0x81
        // into U+0081, but U+0081 finds no byte here.
        if (!Unassigned(i) && kHighControls[i] == code) return char(0x80 + i);
    }
    return std::nullopt;
}

// The caller must make sure that `at` is inside the text, because the lead byte is read unchecked.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    std::uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    // Continuation bytes, 0xC0 and 0xC1 (which could only start overlong forms) and leads above
    // 0xF4 get -1.
    int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                : lead >= 0xE0 && lead <= 0xEF ? 2
                : lead >= 0xF0 && lead <= 0xF4 ? 3
                                               : -1;
    // A sequence cut off by the end consumes only its lead byte. A final E2 82 therefore fails
    // twice and gives two replacements.
    if (extra < 0 || at + std::size_t(extra) > text.size()) return std::nullopt;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2 82 AC
    // goes from 2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte isn't consumed, so the next call reads it as a new lead.
        if ((byte(at) & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte(at++) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms such as E0 80 80, which decodes to 0 where three bytes need at least
    // 0x800, as well as surrogates and values past U+10FFFF.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (!NextCodePoint(bytes, at)) return false;
    }
    return true;
}

std::string Utf8ToWindows1252(std::string_view utf8, char replacement) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        std::optional<char32_t> code = NextCodePoint(utf8, at);
        std::optional<char> ansi = code ? Windows1252Of(*code) : std::nullopt;
        if (ansi) {
            out += *ansi;
        } else if (replacement != 0) {
            out += replacement;
        }
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view ansi) {
    std::string out;
    for (char c : ansi) AppendUtf8(out, UnicodeOf1252(BYTE(c)));
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8, bool* malformed) {
    std::u16string out;
    if (malformed) *malformed = false;
    for (std::size_t at = 0; at < utf8.size();) {
        std::optional<char32_t> code = NextCodePoint(utf8, at);
        if (!code && malformed) *malformed = true;
        char32_t c = code.value_or(kReplacementCharacter);
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, whose upper and lower ten bits give
            // D83D and DE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::u16string Windows1252ToUtf16(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += char16_t(UnicodeOf1252(BYTE(c)));
    return out;
}

std::u32string CodePointsOfUtf16(std::u16string_view utf16) {
    std::u32string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool lowFollows = i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (high && lowFollows) {
            // The increment consumes the low surrogate too, so the loop doesn't see it again as a
            // lone one.
            out += char32_t(0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += kReplacementCharacter;
        } else {
            out += unit;
        }
    }
    return out;
}

}  // namespace platform
