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
// Where the picture reaches past the client area, the screen has none of it
// there: the copy gets the whole of `dib` stretched first, through `palette`
// (0 for none) as the screen shows it, and the screen's part over that.
void CopyShownPicture(HDC dc, const BYTE* dib, HPALETTE palette);

}  // namespace quillom
