#include "kernel/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/identity.h"
#include "kernel/file_lock.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0600;  // the file may hold the stored password
// The letters mkostemp puts in place of "XXXXXX".
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTemporarySuffixLength = 6;

struct FileName {
    std::string directory;
    std::string base;
};

FileName SplitPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A profile reached through a symbolic link is rewritten where the link points.
std::string FollowLink(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

FileIdentity IdentityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_ctim, status.st_mtim};
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Appends what the file holds, up to `limit` + 1 bytes; false on a read error.
bool ReadUpTo(int fd, std::uint64_t limit, std::string& bytes) {
    char chunk[65536];
    while (bytes.size() <= limit) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// The permission bits to give the new file: those of the old one, if any.
mode_t ModeFor(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return kNewFileMode;
    return status.st_mode & 07777;
}

void SyncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename is already visible
    close(fd);
}

std::string TemporaryPrefix(const FileName& name) { return "." + name.base + "."; }

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`. The temporary file stays 0600 (mkostemp's mode) for as long
// as it has its own name, so a write cut short never leaves the settings
// readable by others; the old file's mode is given to the new one once it is
// in place.
bool ReplaceAtomically(const std::string& path, const std::string& bytes) {
    FileName name = SplitPath(path);
    mode_t mode = ModeFor(path);
    std::string temporary = name.directory + "/" + TemporaryPrefix(name) + "XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    if (mode != kNewFileMode) fchmod(fd, mode);
    close(fd);
    SyncDirectory(name.directory);
    return true;
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTemporarySuffixLength || !entry.starts_with(prefix)) return false;
    return entry.substr(prefix.size()).find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// Temporary files of earlier writes of `path` that a killed writer left
// behind. Called under the write lock, so no live write owns one.
void RemoveLeftoverTemporaries(const std::string& path) {
    FileName name = SplitPath(path);
    std::string prefix = TemporaryPrefix(name);
    DIR* directory = opendir(name.directory.c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        struct stat status {};
        if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
            unlinkat(dirfd(directory), entry->d_name, 0);
        }
    }
    closedir(directory);
}

std::string LockPathFor(const std::string& path) {
    FileName name = SplitPath(path);
    return name.directory + "/." + name.base + ".lock";
}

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
    ProfileFileRead result;
    // Non-blocking, so a FIFO in the file's place cannot hang the reader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return result;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return result;
    }
    result.identity = IdentityOf(status);
    if (static_cast<std::uint64_t>(status.st_size) > kProfileSizeCap) {
        close(fd);
        result.status = ProfileFileRead::Status::TooLarge;
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(status.st_size));
    bool read = ReadUpTo(fd, kProfileSizeCap, result.bytes);
    close(fd);
    if (!read) {
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > kProfileSizeCap) {  // it grew while being read
        result.bytes = std::string();
        result.identity.size = static_cast<off_t>(kProfileSizeCap + 1);
        result.status = ProfileFileRead::Status::TooLarge;
        return result;
    }
    result.status = ProfileFileRead::Status::Read;
    return result;
}

void ReportTooLargeProfile(const std::string& path, std::uint64_t size, const char* outcome) {
    std::fprintf(stderr, "%s: %s: %llu bytes, more than the %llu bytes a settings file may hold; %s\n",
                 ProgramName().c_str(), path.c_str(), static_cast<unsigned long long>(size),
                 static_cast<unsigned long long>(kProfileSizeCap), outcome);
}

bool UpdateProfileFile(const std::string& path, const std::function<void(ProfileDocument&)>& edit) {
    std::string target = FollowLink(path);
    if (ExistsButIsNoRegularFile(target)) return false;
    FileLock lock(LockPathFor(target), FileLock::Wait::Block);
    if (!lock.held()) return false;
    RemoveLeftoverTemporaries(target);
    ProfileFileRead old = ReadProfileFile(target);
    if (old.status == ProfileFileRead::Status::TooLarge) {
        ReportTooLargeProfile(target, static_cast<std::uint64_t>(old.identity.size), "it is not written");
        return false;
    }
    bool existed = old.status == ProfileFileRead::Status::Read;
    if (!existed && access(target.c_str(), F_OK) == 0) return false;  // there but unreadable: keep it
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
