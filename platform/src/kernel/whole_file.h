// Files read whole and replaced whole: the profile files and the program's
// data files. A replacement is written beside the file and renamed over it,
// so the old file stays whole until the new one is complete.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct WholeFileRead {
    enum class Status { Read, Missing, TooLarge } status = Status::Missing;
    std::string bytes;
    struct stat file {};  // of the file read or refused; its size the bytes found when it grew
};

// The bytes of the regular file at `path`, opened without blocking (a FIFO
// in its place cannot hang the reader). Missing when it is missing,
// unreadable or no regular file; TooLarge, with no bytes, when it holds more
// than `sizeCap` bytes.
WholeFileRead ReadWholeFile(const std::string& path, std::uint64_t sizeCap);

// A file reached through a symbolic link is rewritten where the link points.
std::string FollowLink(const std::string& path);

// The lock file beside `path` that its writers hold.
std::string LockPathFor(const std::string& path);

// Temporary files of earlier writes of `path` that a killed writer left
// behind. Called under the write lock, so no live write owns one.
void RemoveLeftoverTemporaries(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`; false, with `path` as it was, when that fails. The temporary
// file stays 0600 for as long as it has its own name; the old file's mode is
// given to the new one once it is in place (a new file stays 0600).
bool ReplaceAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform
