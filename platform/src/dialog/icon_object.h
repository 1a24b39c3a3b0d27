// Icons behind HICON handles: a system icon or a module's icon resource.
#pragma once

#include "platform/resource.h"
#include "platform/types.h"

namespace platform::dlg {

struct IconObject {
    HINSTANCE module;  // 0 for the system's icons
    UINT id = 0;       // IDI_... number or resource number
    const IconResource* art = nullptr;
};

// The icon behind a handle, or nullptr.
const IconObject* FindIcon(HICON icon);

// The colour of the pixel at (x, y) of an icon's art; false for a
// transparent one (a blank, or a character the legend does not hold).
bool ArtColourAt(const IconResource& art, int x, int y, COLORREF* colour);

}  // namespace platform::dlg
