// Icons behind HICON handles: a system icon or a module's icon resource.
#pragma once

#include "platform/resource.h"

namespace platform::dlg {

struct IconObject {
    HINSTANCE module;  // 0 for the system's icons
    UINT id = 0;       // IDI_... number or resource number
    const IconResource* art = nullptr;
};

// The icon behind a handle, or nullptr.
const IconObject* FindIcon(HICON icon);

}  // namespace platform::dlg
