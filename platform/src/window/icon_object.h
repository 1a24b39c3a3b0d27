// Icons behind HICON handles: a system icon or a module's icon resource.
#pragma once

#include "platform/types.h"

namespace platform::wm {

struct IconObject {
    HINSTANCE module;                // 0 for the system's icons
    UINT id = 0;                     // IDI_... number or resource number
    const void* resource = nullptr;  // the module's icon resource data
};

// The icon behind a handle, or nullptr.
const IconObject* FindIcon(HICON icon);

}  // namespace platform::wm
