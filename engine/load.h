// The load passes: one to four decode passes that turn the image file into
// the shown picture, coarse previews first when Progressive is set.
#pragma once

#include "platform/types.h"

namespace quillom {

// The result of the last pass run: 1, or 0 when it could not read the file.
WORD LoadPasses(HWND window);

}  // namespace quillom
