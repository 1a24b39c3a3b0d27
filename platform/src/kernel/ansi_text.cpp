// Windows-1252 case mapping and the lstr* string helpers.
#include <cstring>

#include "platform/system.h"

namespace platform {
namespace {

// The Windows-1252 letters outside the two Latin-1 ranges, lower then upper.
struct CasePair {
    BYTE lower;
    BYTE upper;
};
// The distances differ (0x9A to 0x8A is 0x10, 0xFF to 0x9F is 0x60), so these need a table instead
// of kCaseDistance.
constexpr CasePair kExtraPairs[] = {
    {0x9A, 0x8A},  // s caron
    {0x9C, 0x8C},  // oe ligature
    {0x9E, 0x8E},  // z caron
    {0xFF, 0x9F},  // y diaeresis
};

constexpr bool IsAsciiLower(BYTE c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiUpper(BYTE c) { return c >= 'A' && c <= 'Z'; }
// Latin-1 lower-case letters 0xE0..0xFE, except the division sign.
constexpr bool IsLatinLower(BYTE c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }
// Latin-1 upper-case letters 0xC0..0xDE, except the multiplication sign.
constexpr bool IsLatinUpper(BYTE c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7; }

constexpr BYTE kCaseDistance = 0x20;

}  // namespace

// Bytes without a capital here come back unchanged, such as digits and 0xDF. 0xFF lies outside the
// Latin range because subtracting 0x20 would give 0xDF; the table maps it to 0x9F.
BYTE AnsiUpperChar(BYTE c) {
    if (IsAsciiLower(c) || IsLatinLower(c)) return static_cast<BYTE>(c - kCaseDistance);
    for (const CasePair& pair : kExtraPairs) {
        if (pair.lower == c) return pair.upper;
    }
    return c;
}

BYTE AnsiLowerChar(BYTE c) {
    if (IsAsciiUpper(c) || IsLatinUpper(c)) return static_cast<BYTE>(c + kCaseDistance);
    for (const CasePair& pair : kExtraPairs) {
        if (pair.upper == c) return pair.lower;
    }
    return c;
}

namespace {

// One byte always becomes one byte, so the text keeps its length and can be changed where it
// stands. Null is handed back as null.
template <BYTE (*Convert)(BYTE)>
LPSTR ConvertInPlace(LPSTR text) {
    if (text == nullptr) return text;
    for (char* p = text; *p != '\0'; ++p) *p = static_cast<char>(Convert(static_cast<BYTE>(*p)));
    return text;
}

// Orders by unsigned byte value after folding, with null taken as an empty string. "B" against "a"
// gives -1 with Identity (0x42 < 0x61) but 1 with AnsiUpperChar.
template <BYTE (*Fold)(BYTE)>
INT16 Compare(LPCSTR first, LPCSTR second) {
    const auto* a = reinterpret_cast<const BYTE*>(first == nullptr ? "" : first);
    const auto* b = reinterpret_cast<const BYTE*>(second == nullptr ? "" : second);
    for (;; ++a, ++b) {
        int difference = int(Fold(*a)) - int(Fold(*b));
        if (difference != 0) return static_cast<INT16>(difference < 0 ? -1 : 1);
        // Neither fold turns another byte into 0, so equal folded bytes with *a at 0 mean both
        // strings end here.
        if (*a == 0) return 0;
    }
}

BYTE Identity(BYTE c) { return c; }

}  // namespace
}  // namespace platform

LPSTR AnsiUpper(LPSTR text) { return platform::ConvertInPlace<platform::AnsiUpperChar>(text); }
LPSTR AnsiLower(LPSTR text) { return platform::ConvertInPlace<platform::AnsiLowerChar>(text); }

INT16 lstrcmp(LPCSTR first, LPCSTR second) { return platform::Compare<platform::Identity>(first, second); }
INT16 lstrcmpi(LPCSTR first, LPCSTR second) { return platform::Compare<platform::AnsiUpperChar>(first, second); }

INT16 lstrlen(LPCSTR text) { return text == nullptr ? 0 : static_cast<INT16>(std::strlen(text)); }

// With either pointer null nothing is written. Otherwise `destination` needs room for the source
// and its terminating zero.
LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    return std::strcpy(destination, source);
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    if (destination == nullptr || source == nullptr) return nullptr;
    return std::strcat(destination, source);
}
