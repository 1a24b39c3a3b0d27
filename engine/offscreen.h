// The off-screen copy of the shown picture: a bitmap selected into the
// engine's memory context, which the motion code copies to the screen.
#pragma once

#include "platform/types.h"

namespace quillom {

// Selects the memory context's original bitmap back and deletes the copy.
void DeleteOffscreenBitmap();

// A copy of `width` × `height`, compatible with `dc`, selected into the
// memory context; its contents are undefined. A copy of that size already
// there is kept (a new one would only cost an allocation).
void ReplaceOffscreenBitmap(HDC dc, INT16 width, INT16 height);

// A copy of the shown size holding what `dc` shows at the picture's place.
void CopyShownPicture(HDC dc);

}  // namespace quillom
