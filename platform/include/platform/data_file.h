// The program's own data files, beside its profile files: a bare name lives
// in the Windows directory, a name with a '/' is used as a path. A file is
// read whole and replaced whole, atomically and under the lock its writers
// share, as a profile file is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of the file; nothing when it is missing, unreadable, no regular
// file or larger than `sizeCap` bytes.
std::optional<std::string> ReadDataFile(const char* name, std::uint64_t sizeCap);

// Replaces the file by `bytes` (a new file is made 0600, an old one keeps its
// mode); false, with the old file whole, when it cannot be written.
bool ReplaceDataFile(const char* name, std::string_view bytes);

}  // namespace platform
