// Opening the picture file for a decode.
#pragma once

#include <cstdio>

namespace quillom {

// The file at the zero-terminated `imagePath`, opened for binary reading;
// nullptr when it cannot be opened or is not a regular file, with
// `openError` the open's errno, or 0 for what is no regular file.
FILE* OpenPictureFile(const char* imagePath, int* openError);

}  // namespace quillom
