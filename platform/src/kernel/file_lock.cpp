/*
 * Takes an exclusive flock in the constructor and gives it up in the destructor; callers must
 * check held(), since failure is not thrown.
 */
#include "kernel/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const std::string& path, Wait wait) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    int operation = LOCK_EX | (wait == Wait::DontBlock ? LOCK_NB : 0);
    int result;
    // A signal can interrupt a blocking wait, which is then started again.
    do {
        result = flock(fd_, operation);
    } while (result != 0 && errno == EINTR);
    held_ = result == 0;
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace platform
