// Every running instance holds a shared lock on a registry file for its whole
// life. A start, serialised with other starts by an exclusive gate lock, tries
// the registry's exclusive lock: it gets it only when no instance holds the
// shared one. It then keeps the shared lock. The system drops the locks of a
// process that ends, crashed or not.
#include "kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/identity.h"
#include "kernel/file_lock.h"
#include "kernel/windows_directory.h"

namespace platform {
namespace {

int Flock(int fd, int operation) {
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

bool AnotherInstanceRunning() {
    if (!EnsureWindowsDirectory()) return false;  // nowhere to register: run alone
    std::string directory = WindowsDirectory();
    FileLock gate(directory + "/." + ProgramName() + "-start.lock", FileLock::Wait::Block);
    // Kept open, and so locked, until the process ends.
    int registry = open((directory + "/." + ProgramName() + "-running.lock").c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (registry < 0) return false;
    bool alone = Flock(registry, LOCK_EX | LOCK_NB) == 0;
    Flock(registry, LOCK_SH);  // converts our own exclusive lock, or joins the others
    return !alone;
}

}  // namespace platform
