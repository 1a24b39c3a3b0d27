// The message calls of window.h: posting, sending, getting, peeking and
// dispatching.
#include "core/clock.h"
#include "platform/window.h"
#include "window/cursor_state.h"
#include "window/message_retrieval.h"
#include "window/posted_queue.h"
#include "window/queue_feed.h"
#include "window/timers.h"

namespace {

using platform::wm::MessageFilter;

MessageFilter FilterOf(HWND hwnd, UINT first, UINT last) { return MessageFilter{hwnd, first, last}; }

}  // namespace

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null window is let through and the message queued without one; a handle with no window
    // record fails.
    if (hwnd && !platform::wm::FindWindowRecord(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Time and cursor position are those of the posting, not of the taking.
    m.time = static_cast<DWORD>(platform::wm::Feed().NowMs());
    m.pt = platform::wm::CursorPosition();
    platform::wm::AppendPosted(m);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return platform::wm::CallProcedure(hwnd, msg, wParam, lParam);
}

void PostQuitMessage(INT16 exitCode) { platform::wm::RequestQuit(exitCode); }

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!msg) return FALSE;
    // Input already due has to be queued before the search, or this peek would miss it.
    platform::wm::Feed().PollInput();
    return platform::wm::FindMessage(FilterOf(hwnd, first, last), (flags & PM_REMOVE) != 0, msg) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    MessageFilter filter = FilterOf(hwnd, first, last);
    platform::wm::QueueFeed& feed = platform::wm::Feed();
    feed.PollInput();
    // The search is repeated after each wait, since the input that ended the wait may not pass the
    // filter. The deadline is worked out anew each round, because timers may have changed
    // meanwhile.
    while (!platform::wm::FindMessage(filter, true, msg)) {
        std::uint64_t nextTimerDueMs = platform::wm::NextTimerDue(filter);
        feed.Present();
        feed.WaitUntil(nextTimerDueMs);
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // A nonzero lParam is the timer's callback, which is called in place of the window procedure;
    // the result is then 0.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
        callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return platform::wm::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // Bits 16 to 23 carry the character the key typed (see host_input.h).
    auto character = static_cast<WPARAM>((msg->lParam >> 16) & 0xFF);
    if (character == 0) return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // FindMessage takes posted messages before input, so the character comes ahead of key events
    // still waiting. An lParam of 0x00410001 gives the character 0x41.
    return PostMessage(msg->hwnd, charMessage, character, msg->lParam);
}

// The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(platform::ClockMs()); }
