/*
 * Reads a file in one go under a size cap, and replaces one by way of a temporary file, fsync and
 * rename. The lock file and the temporaries are dot files built from the path's directory and base
 * name, so the rename stays within one directory. RemoveLeftoverTemporaries knows the temporaries
 * by the prefix ReplaceAtomically gives them, so the two must change together. Neither takes the
 * lock or resolves a symbolic link; both are left to the caller.
 */
#include "kernel/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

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
    // "a.ini" gives "." and "a.ini"; "/a.ini" gives "/" and "a.ini", as cutting before the slash
    // would leave an empty directory.
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Appends what the file holds, up to `limit` + 1 bytes; false on a read error.
bool ReadUpTo(int fd, std::uint64_t limit, std::string& bytes) {
    char chunk[65536];
    // Reading goes on when exactly `limit` bytes are held, so the caller can tell a file that just
    // fits from one that is too large.
    while (bytes.size() <= limit) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as a failure; going round again might never end.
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

bool IsTemporaryName(std::string_view entry, std::string_view prefix) {
    // For "a.ini" the prefix is ".a.ini.", so a temporary name has 13 characters. The lock file
    // ".a.ini.lock" has 11 and is passed over.
    if (entry.size() != prefix.size() + kTemporarySuffixLength || !entry.starts_with(prefix)) return false;
    return entry.substr(prefix.size()).find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

}  // namespace

WholeFileRead ReadWholeFile(const std::string& path, std::uint64_t sizeCap) {
    WholeFileRead result;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return result;
    // The check is made on the open descriptor, so it concerns the very file that is read, even if
    // the path is renamed meanwhile.
    if (fstat(fd, &result.file) != 0 || !S_ISREG(result.file.st_mode)) {
        close(fd);
        return result;
    }
    if (static_cast<std::uint64_t>(result.file.st_size) > sizeCap) {
        close(fd);
        result.status = WholeFileRead::Status::TooLarge;
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(result.file.st_size));
    bool read = ReadUpTo(fd, sizeCap, result.bytes);
    close(fd);
    if (!read) {
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > sizeCap) {  // it grew while being read
        result.bytes = std::string();
        // fstat saw a size within the cap; this makes the reported size agree with the TooLarge
        // status.
        result.file.st_size = static_cast<off_t>(sizeCap + 1);
        result.status = WholeFileRead::Status::TooLarge;
        return result;
    }
    result.status = WholeFileRead::Status::Read;
    return result;
}

std::string FollowLink(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char resolved[PATH_MAX];
    // For a dangling link realpath fails and the link's own path is returned.
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string LockPathFor(const std::string& path) {
    FileName name = SplitPath(path);
    // The lock needs a file of its own: ReplaceAtomically puts a new file under `path`, which a
    // lock held on the old one would not cover.
    return name.directory + "/." + name.base + ".lock";
}

void RemoveLeftoverTemporaries(const std::string& path) {
    FileName name = SplitPath(path);
    std::string prefix = TemporaryPrefix(name);
    DIR* directory = opendir(name.directory.c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        struct stat status {};
        // Links are not followed, so a symbolic link or directory that happens to bear such a name
        // is left alone.
        if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
            unlinkat(dirfd(directory), entry->d_name, 0);
        }
    }
    closedir(directory);
}

bool ReplaceAtomically(const std::string& path, std::string_view bytes) {
    FileName name = SplitPath(path);
    // Read before the rename, because afterwards `path` names the new file.
    mode_t mode = ModeFor(path);
    std::string temporary = name.directory + "/" + TemporaryPrefix(name) + "XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The data is flushed before the rename, so that a crash cannot leave `path` naming a file
    // whose contents never reached the disk.
    bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    // The descriptor still refers to the file after its rename. A failure here is ignored, and the
    // file then keeps 0600.
    if (mode != kNewFileMode) fchmod(fd, mode);
    close(fd);
    SyncDirectory(name.directory);
    return true;
}

}  // namespace platform
