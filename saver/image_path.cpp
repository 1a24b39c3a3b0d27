#include "image_path.h"

#include <cstring>

namespace {

constexpr char kJpegWildcard[] = "*.jpg";

// Joins directory, separator and name into `out` of `capacity` bytes; an
// empty `out` and FALSE when the whole text would not fit.
BOOL JoinWithSeparator(LPCSTR directory, LPCSTR name, LPSTR out, std::size_t capacity) {
    std::size_t directoryLength = std::strlen(directory);
    std::size_t nameLength = std::strlen(name);
    if (directoryLength + 1 + nameLength >= capacity) {
        out[0] = '\0';
        return FALSE;
    }
    std::memcpy(out, directory, directoryLength);
    out[directoryLength] = kPathSeparator;
    std::memcpy(out + directoryLength + 1, name, nameLength + 1);
    return TRUE;
}

}  // namespace

bool SettingsFileHoldsName(LPCSTR name) {
    std::size_t length = std::strlen(name);
    if (length == 0 || std::strpbrk(name, "\r\n") != nullptr) return false;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\x1A'; };
    if (isBlank(name[0]) || isBlank(name[length - 1])) return false;
    bool quoted = length >= 2 && (name[0] == '"' || name[0] == '\'') && name[length - 1] == name[0];
    return !quoted;
}

bool ImageNameFits(LPCSTR directory, LPCSTR name) {
    return std::strlen(name) < kImageNameSize && std::strlen(directory) + 1 + std::strlen(name) < kImagePathSize;
}

BOOL JoinImagePath(LPCSTR directory, LPCSTR name, LPSTR path) {
    return JoinWithSeparator(directory, name, path, kImagePathSize);
}

BOOL BuildSearchPattern(LPCSTR directory, LPSTR pattern) {
    return JoinWithSeparator(directory, kJpegWildcard, pattern, kSearchPatternSize);
}
