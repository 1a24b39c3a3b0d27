// The classic private profile calls over ProfileDocument and profile files.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/profile_cache.h"
#include "kernel/profile_file.h"
#include "kernel/windows_directory.h"
#include "platform/profile.h"

namespace platform {
namespace {

// The reference may point into the one kept parse, so it and any view taken from it must be used
// up before the next read or write of a profile.
const ProfileDocument& ReadDocument(LPCSTR file) {
    static const ProfileDocument none;
    std::string path = WindowsFilePath(file);
    return path.empty() ? none : ReadProfileDocument(path);
}

// Leading decimal digits with an optional sign, modulo 65536.
UINT ParseProfileInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    UINT value = 0;
    // Each step is cut back to UINT, so "70000" gives 4464. The first character that is no digit
    // ends the number: "12abc" gives 12 and "abc" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = UINT(value * 10 + UINT(text[i] - '0'));
    // Negation wraps in the same way: "-1" gives 65535.
    return negative ? UINT(0u - value) : value;
}

// Copies `text` up to its first zero byte, cut to capacity - 1, terminated.
INT16 CopyText(std::string_view text, LPSTR buffer, INT16 capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    text = text.substr(0, text.find('\0'));
    // One byte is kept for the terminator: "colour" with capacity 5 is stored as "colo" and 4 is
    // returned.
    std::size_t length = std::min(text.size(), std::size_t(capacity - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<INT16>(length);
}

// Names one after another, each zero-terminated, then an empty one. A name
// that does not fit is cut; the result counts all but the final zero.
INT16 CopyNameList(const std::vector<std::string_view>& names, LPSTR buffer, INT16 capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    if (capacity == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t room = std::size_t(capacity) - 1;  // keeps one byte for the list's end
    std::size_t used = 0;
    for (std::string_view name : names) {
        name = name.substr(0, name.find('\0'));
        // Stops when at most a name's own zero would fit, so a cut name keeps at least one
        // character. This also keeps `used` below `room`, so the subtraction in the next step
        // cannot wrap.
        if (used + 1 >= room) break;
        // With capacity 8, `room` is 7: "ab" takes 3 bytes, then "cdef" is cut to min(4, 7 - 3 -
        // 1) = 3 characters. The buffer holds "ab", "cde" and the final zero, and 7 is returned.
        std::size_t length = std::min(name.size(), room - used - 1);
        std::memcpy(buffer + used, name.data(), length);
        used += length;
        buffer[used++] = '\0';
    }
    // `used` is at most capacity - 1 here, so the write stays inside the buffer. With no names
    // this zero is all that is written.
    buffer[used] = '\0';
    return static_cast<INT16>(used);
}

}  // namespace
}  // namespace platform

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT16 defaultValue, LPCSTR file) {
    if (section == nullptr || key == nullptr) return UINT(defaultValue);
    std::optional<std::string_view> value = platform::ReadDocument(file).Value(section, key);
    // An entry with nothing after its "=" counts as absent, but one whose text has no digits gives
    // 0, not the default.
    if (!value || value->empty()) return UINT(defaultValue);
    return platform::ParseProfileInt(*value);
}

INT16 GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, INT16 capacity,
                              LPCSTR file) {
    const platform::ProfileDocument& document = platform::ReadDocument(file);
    // A null section lists the sections whatever `key` is, so this test has to come before the one
    // on `key`.
    if (section == nullptr) return platform::CopyNameList(document.Sections(), buffer, capacity);
    if (key == nullptr) return platform::CopyNameList(document.Keys(section), buffer, capacity);
    std::optional<std::string_view> value = document.Value(section, key);
    // The default stands in only for a missing entry; an entry stored empty gives an empty string.
    return platform::CopyText(value ? *value : std::string_view(defaultText == nullptr ? "" : defaultText), buffer,
                              capacity);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    std::string path = platform::WindowsFilePath(file);
    using platform::ProfileDocument;
    if (section == nullptr || path.empty() || !ProfileDocument::CanStoreSection(section)) return FALSE;
    if (key != nullptr && !ProfileDocument::CanStoreKey(key)) return FALSE;
    if (value != nullptr && !ProfileDocument::CanStoreValue(value)) return FALSE;
    if (value != nullptr && std::strlen(value) > platform::kProfileSizeCap) return FALSE;  // no file could hold it
    if (std::strchr(file, '/') == nullptr) platform::EnsureWindowsDirectory();             // a bare name
    // The edit runs under the file's lock on a document freshly read from disk, not on the kept
    // parse. A null key removes the whole section, a null value just the key.
    bool written = platform::UpdateProfileFile(path, [&](platform::ProfileDocument& document) {
        if (key == nullptr) {
            document.RemoveSection(section);
        } else if (value == nullptr) {
            document.RemoveKey(section, key);
        } else {
            document.SetValue(section, key, value);
        }
    });
    // Dropped whether or not the write succeeded, so the next read goes back to the disk.
    platform::ForgetProfileDocument();
    return written ? TRUE : FALSE;
}
