// The message-filter hook chain, beyond its window.h calls.
#pragma once

namespace platform::wm {

// Removes every hook.
void ClearHooks();

}  // namespace platform::wm
