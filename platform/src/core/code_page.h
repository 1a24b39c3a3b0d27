// The program's code page, Windows-1252, against Unicode and UTF-8: glyphs
// are found by code point, keyboard text and data files arrive as UTF-8, and
// file names of the system are UTF-8 by convention.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform {

// 0x80-0x9F map to the characters the code page puts there; the five
// unassigned bytes map to themselves (and so to no glyph).
char32_t UnicodeOf1252(BYTE character);

// The Windows-1252 byte of a code point; nothing when the code page lacks it.
std::optional<char> Windows1252Of(char32_t code);

// Decodes one UTF-8 sequence at `at`, moving past it; nothing when malformed
// (then `at` has moved past the bytes read so far).
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& at);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// The Windows-1252 characters of UTF-8 text. Characters outside the code page
// and malformed sequences become `replacement`, or are dropped when it is 0.
std::string Utf8ToWindows1252(std::string_view utf8, char replacement = 0);

// UTF-8 for Windows-1252 text (the five unassigned bytes as U+0081 etc.).
std::string Windows1252ToUtf8(std::string_view ansi);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-16 of UTF-8 text, a surrogate pair for a character beyond the BMP.
// Malformed sequences become U+FFFD; `malformed`, when given, tells whether
// there were any.
std::u16string Utf8ToUtf16(std::string_view utf8, bool* malformed = nullptr);

// UTF-16 of Windows-1252 text, a unit for each byte.
std::u16string Windows1252ToUtf16(std::string_view ansi);

// The code points of UTF-16 text; a lone surrogate becomes U+FFFD.
std::u32string CodePointsOfUtf16(std::u16string_view utf16);

}  // namespace platform
