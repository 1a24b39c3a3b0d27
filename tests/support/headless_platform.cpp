/*
 * Puts the process-wide platform state back to a known start for a headless test, and drains the
 * message queue on demand.
 */
#include "headless_platform.h"

#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/window.h"

namespace testing_support {

void StartHeadlessPlatform(const std::string& windowsDir, INT16 width, INT16 height, int depth) {
    platform::ResetWindowManager();
    platform::HostOptions options;
    options.display = platform::DisplayKind::Headless;
    options.simulatedClock = true;
    options.windowsDir = windowsDir;
    options.screenWidth = width;
    options.screenHeight = height;
    options.screenDepth = depth;
    // The options go in before the resets below, so that these work with the new ones.
    platform::SetOptions(options);
    platform::ResetScreen();
    platform::ResetClock();
}

void DispatchWaiting() {
    MSG msg;
    // PeekMessage does not block, and messages posted by a handler during the loop are taken too.
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace testing_support
