/*
 * Holds the posted messages and the quit request in one static queue. The quit code is kept apart
 * from the messages, so no filter applies to it. FindMessage asks for it only once AnyPosted is
 * false.
 */
#include "window/posted_queue.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "window/queue_feed.h"

namespace platform::wm {
namespace {

struct PostedQueue {
    std::deque<MSG> messages;
    std::optional<INT16> quitCode;
};

PostedQueue& Queue() {
    static PostedQueue queue;
    return queue;
}

}  // namespace

void AppendPosted(const MSG& msg) { Queue().messages.push_back(msg); }

bool TakePosted(const MessageFilter& filter, bool remove, MSG* out) {
    std::deque<MSG>& messages = Queue().messages;
    // The match may lie behind messages the filter rejects; those keep their places.
    auto found = std::find_if(messages.begin(), messages.end(), [&](const MSG& m) { return filter.Accepts(m); });
    if (found == messages.end()) return false;
    *out = *found;
    if (remove) messages.erase(found);
    return true;
}

bool AnyPosted() { return !Queue().messages.empty(); }

void DropPostedFor(HWND hwnd) {
    std::deque<MSG>& messages = Queue().messages;
    // The order of the rest is kept, and messages posted without a window stay.
    messages.erase(std::remove_if(messages.begin(), messages.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                   messages.end());
}

// A later request replaces the code of an earlier one.
void RequestQuit(INT16 exitCode) { Queue().quitCode = exitCode; }

bool TakeQuit(bool remove, MSG* out) {
    std::optional<INT16>& code = Queue().quitCode;
    if (!code) return false;
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(*code);
    out->time = static_cast<DWORD>(Feed().NowMs());
    if (remove) code.reset();
    return true;
}

void ClearPostedQueue() { Queue() = PostedQueue{}; }

}  // namespace platform::wm
