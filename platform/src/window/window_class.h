// Registered window classes.
#pragma once

#include <memory>

#include "window/window_object.h"

namespace platform::wm {

// The class of this name (any letter case), preferring one registered by
// `instance`; nullptr when none is registered.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name, HINSTANCE instance);

void ClearClasses();

}  // namespace platform::wm
