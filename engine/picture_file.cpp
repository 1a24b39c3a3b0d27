#include "picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillom {

// Opened without blocking and kept only when it is a regular file, as seen
// on the descriptor that is read: a FIFO, a device or a directory named as
// the picture could stall the open or a read for ever, and fails instead.
FILE* OpenPictureFile(const char* imagePath, int* openError) {
    int fd = open(imagePath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    *openError = errno;
    if (fd < 0) return nullptr;
    *openError = 0;
    struct stat status {};
    bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = regular ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) close(fd);
    return file;
}

}  // namespace quillom
