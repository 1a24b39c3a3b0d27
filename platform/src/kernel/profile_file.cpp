/*
 * Identifies, reads and rewrites profile files on disk. Reading passes through a size-capped
 * whole-file read and yields the bytes with the identity of what was read, which a caller can
 * compare later to see whether the file changed. An update resolves the link, takes the lock,
 * reads, edits a document in memory and replaces the file only if its text differs. The read must
 * come after the lock, or a change made by another writer in between would be lost.
 */
#include "kernel/profile_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "kernel/file_lock.h"
#include "kernel/whole_file.h"
#include "platform/system.h"

namespace platform {
namespace {

// The values fill FileIdentity by position, so their order must match its members; the two times
// could be swapped without a compile error.
FileIdentity IdentityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_ctim, status.st_mtim};
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// False for a path where nothing exists, so an update can still create the file.
bool ExistsButIsNoRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size && SameTime(changed, other.changed) &&
           SameTime(modified, other.modified);
}

std::optional<FileIdentity> IdentifyProfileFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return IdentityOf(status);
}

ProfileFileRead ReadProfileFile(const std::string& path) {
    WholeFileRead read = ReadWholeFile(path, kProfileSizeCap);
    ProfileFileRead result;
    // Taken from the read's own status, not from a second stat of the path, which might describe a
    // newer file.
    result.identity = IdentityOf(read.file);
    result.bytes = std::move(read.bytes);
    result.status = read.status == WholeFileRead::Status::Read       ? ProfileFileRead::Status::Read
                    : read.status == WholeFileRead::Status::TooLarge ? ProfileFileRead::Status::TooLarge
                                                                     : ProfileFileRead::Status::Missing;
    return result;
}

void ReportTooLargeProfile(const std::string& path, std::uint64_t size, const char* outcome) {
    WriteErrorLine(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kProfileSizeCap) +
                   " bytes a settings file may hold; " + outcome);
}

bool UpdateProfileFile(const std::string& path, const std::function<void(ProfileDocument&)>& edit) {
    std::string target = FollowLink(path);
    if (ExistsButIsNoRegularFile(target)) return false;
    FileLock lock(LockPathFor(target), FileLock::Wait::Block);
    if (!lock.held()) return false;
    // Done only with the lock held, since a temporary found earlier could belong to another writer
    // still at work.
    RemoveLeftoverTemporaries(target);
    ProfileFileRead old = ReadProfileFile(target);
    if (old.status == ProfileFileRead::Status::TooLarge) {
        ReportTooLargeProfile(target, static_cast<std::uint64_t>(old.identity.size), "it is not written");
        return false;
    }
    bool existed = old.status == ProfileFileRead::Status::Read;
    // Without this test an unreadable file would pass for an empty one and be replaced by the new
    // entry alone.
    if (!existed && access(target.c_str(), F_OK) == 0) return false;  // there but unreadable: keep it
    // The bytes are copied, not moved, because the comparison after the edit needs them.
    ProfileDocument document(old.bytes);
    edit(document);
    if (document.Text() == old.bytes) return true;  // unchanged, or nothing to store and no file to make
    if (document.Text().size() > kProfileSizeCap) {
        ReportTooLargeProfile(target, document.Text().size(), "the write is refused");
        return false;
    }
    return ReplaceAtomically(target, document.Text());
}

}  // namespace platform
