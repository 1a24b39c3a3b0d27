/*
 * Reads and replaces whole data files by name; a read that does not fully succeed gives no value,
 * and replacements take turns through a lock file.
 */
#include "platform/data_file.h"

#include <cstring>

#include "kernel/file_lock.h"
#include "kernel/whole_file.h"
#include "kernel/windows_directory.h"

namespace platform {

std::optional<std::string> ReadDataFile(const char* name, std::uint64_t sizeCap) {
    const std::string path = WindowsFilePath(name);
    if (path.empty()) return std::nullopt;
    WholeFileRead read = ReadWholeFile(path, sizeCap);
    if (read.status != WholeFileRead::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

bool ReplaceDataFile(const char* name, std::string_view bytes) {
    if (name == nullptr || *name == '\0') return false;
    if (std::strchr(name, '/') == nullptr && !EnsureWindowsDirectory()) return false;
    const std::string target = FollowLink(WindowsFilePath(name));
    // Taken on the link's target, so writers coming through different links share one lock.
    // Leftovers are removed only while it is held.
    FileLock lock(LockPathFor(target), FileLock::Wait::Block);
    if (!lock.held()) return false;
    RemoveLeftoverTemporaries(target);
    return ReplaceAtomically(target, bytes);
}

}  // namespace platform
