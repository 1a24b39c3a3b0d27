// Opening the picture file for a decode.
#pragma once

#include <cstdio>

namespace quillom {

// The file named by the settings' 128-byte path field (not necessarily
// ended by a zero), opened for binary reading; nullptr when it cannot be
// opened or is not a regular file.
FILE* OpenPictureFile(const char* imagePath);

}  // namespace quillom
