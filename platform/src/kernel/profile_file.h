// Reading and rewriting a profile file on disk. A rewrite holds an advisory
// lock on a lock file beside the profile (so two processes writing different
// keys lose neither) and replaces the file atomically: the old file stays
// whole until the new one is complete. Files larger than kProfileSizeCap are
// neither read nor written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "kernel/profile_document.h"

namespace platform {

// Far above any real settings file; the bound keeps a huge file from
// costing time and memory at every start.
inline constexpr std::uint64_t kProfileSizeCap = 1u << 20;

// What tells one version of a file from another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    timespec modified{};
    bool operator==(const FileIdentity& other) const;
};

// The identity of the regular file at `path`; nothing when there is none.
std::optional<FileIdentity> IdentifyProfileFile(const std::string& path);

struct ProfileFileRead {
    enum class Status { Read, Missing, TooLarge } status = Status::Missing;
    std::string bytes;
    FileIdentity identity;  // of the file read or refused
};

// The file's bytes. Missing when it is missing, unreadable or not a regular
// file; TooLarge, with no bytes, when it holds more than kProfileSizeCap.
ProfileFileRead ReadProfileFile(const std::string& path);

// Tells the user on standard error that `path` holds (or would hold) `size`
// bytes, too many to be used, and what came of it.
void ReportTooLargeProfile(const std::string& path, std::uint64_t size, const char* outcome);

// Reads the file under the write lock, lets `edit` change the document and,
// if the text changed, writes it back. False when the file could not be
// written, or is or would become larger than kProfileSizeCap; it then stays
// as it was.
bool UpdateProfileFile(const std::string& path, const std::function<void(ProfileDocument&)>& edit);

}  // namespace platform
