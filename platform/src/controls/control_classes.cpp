/*
 * Registers the scroll bar's window class from a static initializer, so the class exists without
 * any explicit call; CS_DBLCLKS lets its procedure receive double-clicks.
 */
#include "controls/control_classes.h"

#include "window/window_class.h"

namespace platform::controls {
namespace {

void Register(const char* name, WNDPROC proc, UINT style) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wm::RegisterSystemClass(wc);
}

const bool kRegistered = [] {
    Register(kScrollBarClass, ScrollBarProc, CS_DBLCLKS);
    return true;
}();

}  // namespace
}  // namespace platform::controls
