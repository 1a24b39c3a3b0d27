// The parse of the profile file read last, kept while the file stays the
// same (device, inode, size, change and modification times), so that the
// many reads of one start parse the file once.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/profile_document.h"

namespace platform {

// The document of the file at `path`: empty when the file is missing, is
// not a regular file or is too large (said once on standard error). Valid
// until the next call.
const ProfileDocument& ReadProfileDocument(const std::string& path);

// Drops the kept parse, after this process has written a profile file.
void ForgetProfileDocument();

// How many times a profile file has been parsed for reading.
std::uint64_t ProfileParseCount();

}  // namespace platform
