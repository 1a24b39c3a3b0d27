#include "kernel/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kernel/file_lock.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0600;  // the file may hold the stored password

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

bool ReadAll(int fd, std::string& bytes) {
    char chunk[65536];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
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

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`.
bool ReplaceAtomically(const std::string& path, const std::string& bytes) {
    FileName name = SplitPath(path);
    std::string temporary = name.directory + "/." + name.base + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(name.directory);
    return true;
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

std::optional<std::string> ReadProfileFile(const std::string& path) {
    // Non-blocking, so a FIFO in the file's place cannot hang the reader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::string bytes;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ReadAll(fd, bytes);
    close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

bool UpdateProfileFile(const std::string& path, const std::function<void(ProfileDocument&)>& edit) {
    std::string target = FollowLink(path);
    if (ExistsButIsNoRegularFile(target)) return false;
    FileLock lock(LockPathFor(target), FileLock::Wait::Block);
    if (!lock.held()) return false;
    std::optional<std::string> old = ReadProfileFile(target);
    if (!old && access(target.c_str(), F_OK) == 0) return false;  // there but unreadable: keep it
    ProfileDocument document(old.value_or(std::string()));
    edit(document);
    if (old && document.Text() == *old) return true;
    if (!old && document.Text().empty()) return true;  // nothing to store, no file to make
    return ReplaceAtomically(target, document.Text());
}

}  // namespace platform
