// Reading and rewriting a profile file on disk. A rewrite holds an advisory
// lock on a lock file beside the profile (so two processes writing different
// keys lose neither) and replaces the file atomically: the old file stays
// whole until the new one is complete.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kernel/profile_document.h"

namespace platform {

// The file's bytes; nothing when it is missing, unreadable or not a regular file.
std::optional<std::string> ReadProfileFile(const std::string& path);

// Reads the file under the write lock, lets `edit` change the document and,
// if the text changed, writes it back. False when the file could not be
// written; it then stays as it was.
bool UpdateProfileFile(const std::string& path, const std::function<void(ProfileDocument&)>& edit);

}  // namespace platform
