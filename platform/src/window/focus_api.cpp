// Focus, activation and capture calls of window.h.
#include "window/activation.h"
#include "window/window_tree.h"

using platform::wm::FindWindowRecord;
using platform::wm::Focus;

HWND SetFocus(HWND hwnd) {
    // A null handle is valid and clears the focus; an unknown one is refused before anything
    // changes.
    if (hwnd && !FindWindowRecord(hwnd)) return HWND();
    // Read before the activation below, which can itself move the focus: the default answer to
    // WM_ACTIVATE calls SetFocus.
    HWND previous = Focus().focus;
    if (hwnd) {
        // The focus lives in the active window: activate its top-level window first.
        HWND top = platform::wm::TopLevelOf(hwnd);
        if (top != Focus().active && !platform::wm::ActivateWindow(top, WA_ACTIVE, false)) return HWND();
        // The activation can run window procedures, and one of them may have destroyed this
        // window.
        if (!FindWindowRecord(hwnd)) return HWND();
    }
    platform::wm::ChangeFocus(hwnd);
    return previous;
}

HWND GetFocus() { return FindWindowRecord(Focus().focus) ? Focus().focus : HWND(); }

HWND GetActiveWindow() { return FindWindowRecord(Focus().active) ? Focus().active : HWND(); }

HWND SetActiveWindow(HWND hwnd) {
    platform::wm::Window* w = FindWindowRecord(hwnd);
    if (!w || w->IsChild()) return HWND();
    HWND previous = GetActiveWindow();
    return platform::wm::ActivateWindow(hwnd, WA_ACTIVE, false) ? previous : HWND();
}

HWND SetCapture(HWND hwnd) {
    HWND previous = Focus().capture;
    // An unknown handle ends the capture, just as a null one does.
    Focus().capture = FindWindowRecord(hwnd) ? hwnd : HWND();
    return FindWindowRecord(previous) ? previous : HWND();
}

void ReleaseCapture() { Focus().capture = HWND(); }

// The stored handle may outlive its window, so it is checked on reading.
HWND GetCapture() { return FindWindowRecord(Focus().capture) ? Focus().capture : HWND(); }
