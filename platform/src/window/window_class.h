// Registered window classes.
#pragma once

#include <memory>

#include "window/window_object.h"

namespace platform::wm {

// The class of this name (any letter case), preferring one registered by
// `instance`, then any program's, then the system's; nullptr when none is
// registered.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name, HINSTANCE instance);

// A class of the platform itself (the controls, dialogs, menus): found by
// every program, kept when the program's classes are cleared.
void RegisterSystemClass(const WNDCLASS& wc);

// Forgets the program's classes.
void ClearClasses();

}  // namespace platform::wm
