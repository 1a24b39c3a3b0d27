// A fresh window manager for the next test.
#include "platform/host_input.h"
#include "window/activation.h"
#include "window/cursor_state.h"
#include "window/hooks.h"
#include "window/input_queue.h"
#include "window/key_state.h"
#include "window/posted_queue.h"
#include "window/queue_feed.h"
#include "window/saved_bits.h"
#include "window/timers.h"
#include "window/window_class.h"
#include "window/window_tree.h"

namespace platform {

// Windows go first, while classes, hooks and focus still exist for their handlers. The queues are
// emptied afterwards, which also drops what those handlers posted.
void ResetWindowManager() {
    // A handler may create windows while others are destroyed, hence the further rounds; the limit
    // of 8 stops one that keeps doing so.
    for (int round = 0; round < 8 && !wm::AllWindows().empty(); ++round) {
        // A copy, since destroying a window changes the z-order.
        std::vector<HWND> order = wm::TopLevelOrder();
        for (HWND hwnd : order) DestroyWindow(hwnd);
        // Windows that escaped the z-order (none should) go too.
        for (HWND hwnd : wm::AllWindows()) wm::RemoveWindowRecord(hwnd);
    }
    wm::TopLevelOrder().clear();
    wm::ClearPostedQueue();
    wm::ClearInputQueue();
    wm::ClearTimers();
    wm::ClearHooks();
    wm::ClearSavedBits();
    wm::NoteLayoutChanged();
    wm::ClearClasses();
    wm::ClearKeyState();
    wm::ResetCursor();
    wm::Focus() = wm::FocusState{};
    wm::Feed().Reset();
}

}  // namespace platform
