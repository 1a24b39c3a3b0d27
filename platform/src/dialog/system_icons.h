// The system's own icons (IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION,
// IDI_ASTERISK, IDI_APPLICATION), 32 by 32, drawn as the platform's art.
#pragma once

#include "platform/resource.h"

namespace platform::dlg {

// The art of system icon `id` (32512 to 32516), or nullptr.
const IconResource* SystemIcon(UINT id);

}  // namespace platform::dlg
