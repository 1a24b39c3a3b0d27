// MultiByteToWideChar: Windows-1252 or UTF-8 text to UTF-16; and which of
// the two a text shows as.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/code_page.h"
#include "platform/system.h"

namespace {

constexpr UINT kWindows1252 = 1252;

}  // namespace

// Plain ASCII reads the same either way, so it gives false, and so does empty text.
bool platform::ShownAsUtf8(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return BYTE(c) < 0x80; });
    return !ascii && IsUtf8(text);
}

INT16 MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, INT16 bytes, LPWSTR wide, INT16 capacity) {
    if (text == nullptr || bytes == 0 || bytes < -1 || capacity < 0) return 0;
    // -1 counts the terminating zero, which is converted with the rest.
    const std::size_t length = bytes == -1 ? std::strlen(text) + 1 : std::size_t(bytes);
    const std::string_view source(text, length);
    std::u16string converted;
    if (codePage == CP_UTF8) {
        bool malformed = false;
        converted = platform::Utf8ToUtf16(source, &malformed);
        // Without the flag, malformed input is no failure: whatever the conversion produced is
        // used.
        if (malformed && (flags & MB_ERR_INVALID_CHARS)) return 0;
    } else if (codePage == CP_ACP || codePage == kWindows1252) {
        converted = platform::Windows1252ToUtf16(source);
    } else {
        return 0;
    }
    // Tested before the narrowing below, where 32768 units would turn negative.
    if (converted.size() > 0x7FFF) return 0;
    const INT16 units = INT16(converted.size());
    // A capacity of 0 asks only for the size, so `wide` may be null here: "abc" with bytes -1
    // gives 4, its zero included.
    if (capacity == 0) return units;
    if (wide == nullptr || units > capacity) return 0;
    // No terminator is added: with an explicit byte count the result ends in zero only if the
    // source did.
    std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
    return units;
}
