/*
 * Builds paths and search patterns in buffers that the callers own, and tests file names by their
 * text alone. Both joins go through JoinWithSeparator, so a text that would overflow becomes empty
 * rather than cut.
 */
#include "image_path.h"

#include <cstring>

#include "platform/system.h"

namespace {

constexpr char kJpegWildcard[] = "*.jp*";
constexpr const char* kJpegExtensions[] = {".jpg", ".jpeg", ".jpe"};

// Joins directory, separator and name into `out` of `capacity` bytes; an
// empty `out` and FALSE when the whole text would not fit.
BOOL JoinWithSeparator(LPCSTR directory, LPCSTR name, LPSTR out, std::size_t capacity) {
    std::size_t directoryLength = std::strlen(directory);
    std::size_t nameLength = std::strlen(name);
    // Equality fails too, because the terminating zero needs a byte: with a capacity of 10, a
    // directory of 4 and a name of 4 fit (9 and the zero), a name of 5 does not.
    if (directoryLength + 1 + nameLength >= capacity) {
        out[0] = '\0';
        return FALSE;
    }
    std::memcpy(out, directory, directoryLength);
    out[directoryLength] = kPathSeparator;
    std::memcpy(out + directoryLength + 1, name, nameLength + 1);
    return TRUE;
}

bool SettingsFileHoldsName(LPCSTR name) {
    std::size_t length = std::strlen(name);
    if (length == 0 || std::strpbrk(name, "\r\n") != nullptr) return false;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\x1A'; };
    if (isBlank(name[0]) || isBlank(name[length - 1])) return false;
    // A lone quotation mark is no pair; without the length test it would match itself and be
    // refused.
    bool quoted = length >= 2 && (name[0] == '"' || name[0] == '\'') && name[length - 1] == name[0];
    return !quoted;
}

}  // namespace

bool IsJpegName(LPCSTR name) {
    // The last dot decides: "a.jpg.txt" is refused, and so is ".jpg", which has nothing before its
    // extension.
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || dot == name) return false;
    for (const char* extension : kJpegExtensions) {
        if (lstrcmpi(dot, extension) == 0) return true;
    }
    return false;
}

bool HoldsAsCurrentImage(LPCSTR name) { return std::strlen(name) < kLongNameBytes && SettingsFileHoldsName(name); }

void JoinImagePath(LPCSTR directory, LPCSTR name, LPSTR path) {
    // A result that is too long shows only as an empty `path`.
    JoinWithSeparator(directory, name, path, kLongPathBytes);
}

void CopyIntoRecordPath(LPCSTR path, char (&recordPath)[sizeof(SaverSettings::imagePath)]) {
    std::size_t length = std::strlen(path);
    if (length >= sizeof recordPath) length = 0;
    std::memcpy(recordPath, path, length);
    recordPath[length] = '\0';
}

BOOL BuildSearchPattern(LPCSTR directory, LPSTR pattern) {
    return JoinWithSeparator(directory, kJpegWildcard, pattern, kSearchPatternSize);
}
