#include "window/message_retrieval.h"

#include "window/input_queue.h"
#include "window/posted_queue.h"
#include "window/queue_feed.h"
#include "window/timers.h"
#include "window/update_region.h"

namespace platform::wm {
namespace {

DWORD& LastMessageTime() {
    static DWORD time = 0;
    return time;
}

// A window whose frame alone needs painting gets WM_NCPAINT on the way and
// no WM_PAINT, so that a window validating its client area without
// BeginPaint is not asked to paint for ever.
bool TakePaint(const MessageFilter& filter, MSG* out) {
    if (!filter.AcceptsMessage(WM_PAINT)) return false;
    HWND hwnd;
    for (;;) {
        hwnd = FindWindowToPaint([&](HWND candidate) { return filter.AcceptsWindow(candidate); });
        Window* w = FindWindowRecord(hwnd);
        if (!w) return false;
        if (w->frameNeedsPaint) {
            w->frameNeedsPaint = false;
            CallProcedure(hwnd, WM_NCPAINT, 1, 0);
            w = FindWindowRecord(hwnd);
        }
        if (w && !w->update.empty()) break;
    }
    *out = MSG{};
    out->hwnd = hwnd;
    out->message = WM_PAINT;
    out->time = static_cast<DWORD>(Feed().NowMs());
    return true;
}

bool Find(const MessageFilter& filter, bool remove, MSG* out) {
    if (TakePosted(filter, remove, out)) return true;
    if (!AnyPosted() && TakeQuit(remove, out)) return true;
    if (TakeInputMessage(filter, remove, out)) return true;
    if (TakePaint(filter, out)) return true;
    return TakeDueTimer(filter, remove, Feed().NowMs(), out);
}

}  // namespace

bool FindMessage(const MessageFilter& filter, bool remove, MSG* out) {
    if (!Find(filter, remove, out)) return false;
    if (remove) LastMessageTime() = out->time;
    return true;
}

}  // namespace platform::wm

DWORD GetMessageTime() { return platform::wm::LastMessageTime(); }
