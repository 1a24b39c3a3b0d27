// An advisory lock on a lock file (flock), held as long as the object lives.
// The system drops it when the process ends, so a crashed holder leaves no
// stale lock behind.
#pragma once

#include <string>

namespace platform {

class FileLock {
public:
    enum class Wait { Block, DontBlock };

    // Opens (creating, mode 0600) `path` and takes its exclusive lock.
    FileLock(const std::string& path, Wait wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace platform
