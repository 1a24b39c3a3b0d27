// A fresh headless platform in this process for one test: the window manager
// reset, the simulated clock started afresh, a screen of the given size and
// depth, and the test's own Windows directory.
#pragma once

#include <string>

#include "platform/types.h"

namespace testing_support {

void StartHeadlessPlatform(const std::string& windowsDir, INT16 width = 640, INT16 height = 480, int depth = 24);

// Takes and dispatches every message waiting now, as a message loop would.
void DispatchWaiting();

}  // namespace testing_support
