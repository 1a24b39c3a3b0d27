/*
 * Records the messages that reach windows of one logging class and lets a test answer them through
 * handlers. The window procedure is a plain function with no access to the test object, so the
 * tags, handlers and log live in one static state that SetUp and TearDown clear. A message is
 * logged first, then offered to a handler, and goes to DefWindowProc if none answers. Log tells
 * what the procedure received, including sent messages, while DrainQueue tells what was taken from
 * the queue.
 */
#include "window_fixture.h"

#include <map>
#include <vector>

namespace window_tests {
namespace {

// Key 0 has a special meaning in both maps: in the tags it is the window now being created, in the
// handlers it stands for windows without a handler of their own. An empty watched set logs
// everything.
struct LogState {
    std::map<WORD, std::string> tags;
    std::map<std::pair<WORD, UINT>, Handler> handlers;
    std::vector<std::string> entries;
    std::set<UINT> watched;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr const char* kClassName = "LoggingWindow";

std::string Entry(HWND hwnd, UINT message) { return WindowTest::TagOf(hwnd) + ":" + MessageName(message); }

LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LogState& s = State();
    // Logged before the handler runs, so messages the handler causes come after their cause.
    if (s.watched.empty() || s.watched.count(message)) s.entries.push_back(Entry(hwnd, message));
    auto found = s.handlers.find({hwnd.value, message});
    if (found == s.handlers.end()) found = s.handlers.find({0, message});
    if (found != s.handlers.end()) {
        Handler handler = found->second;  // the handler may replace itself
        // The test is whether there is an answer, not its value: a result of 0 still keeps the
        // message from DefWindowProc.
        if (std::optional<LRESULT> answer = handler(hwnd, wParam, lParam)) return *answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

}  // namespace

void WindowTest::SetUp() {
    platform::ResetWindowManager();
    platform::HostOptions options;
    options.simulatedClock = true;
    options.windowsDir = windowsDir.path();
    platform::SetOptions(options);
    platform::ResetClock();
    State() = LogState{};
    WNDCLASS wc;
    wc.lpfnWndProc = &LoggingProc;
    wc.lpszClassName = kClassName;
    ASSERT_NE(0, RegisterClass(&wc));
}

void WindowTest::TearDown() {
    platform::ResetWindowManager();
    // Handlers often capture a test's locals by reference, so they are dropped as soon as the test
    // ends.
    State() = LogState{};
}

HWND WindowTest::Create(const std::string& tag, DWORD style, RECT rect, HWND parent, DWORD exStyle, WORD id) {
    // Messages during CreateWindowEx come before the handle is known: they
    // carry the tag of the window being made.
    State().tags[0] = tag;
    HWND hwnd = CreateWindowEx(exStyle, kClassName, tag.c_str(), style, rect.left, rect.top,
                               static_cast<INT16>(rect.right - rect.left), static_cast<INT16>(rect.bottom - rect.top),
                               parent, HMENU(id), HINSTANCE(), nullptr);
    // From here on an unknown handle shows as "?" and not under this window's tag. A failed
    // creation leaves no tag at all.
    State().tags.erase(0);
    if (hwnd) State().tags[hwnd.value] = tag;
    return hwnd;
}

void WindowTest::Watch(std::set<UINT> messages) {
    State().watched = std::move(messages);
    State().entries.clear();
}

void WindowTest::On(HWND hwnd, UINT message, Handler handler) {
    State().handlers[{hwnd.value, message}] = std::move(handler);
}

std::string WindowTest::Log() {
    std::string out = Join(State().entries);
    State().entries.clear();
    return out;
}

std::string WindowTest::DrainQueue() {
    std::vector<std::string> taken;
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        taken.push_back(Entry(msg.hwnd, msg.message));
        // WM_QUIT is reported but not dispatched, and whatever is queued behind it stays there.
        if (msg.message == WM_QUIT) break;
        // The WM_CHAR this makes from a key press is picked up by a later turn of the same loop.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return Join(taken);
}

std::string WindowTest::PeekNext() {
    MSG msg;
    return PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE) ? Entry(msg.hwnd, msg.message) : "";
}

// Tags are kept after a window is destroyed, so its last messages and later lookups still give its
// name.
std::string WindowTest::TagOf(HWND hwnd) {
    const auto& tags = State().tags;
    auto found = tags.find(hwnd.value);
    if (found != tags.end()) return found->second;
    // During CreateWindowEx the new handle is not known yet.
    auto creating = tags.find(0);
    if (hwnd && creating != tags.end()) return creating->second;
    return hwnd ? "?" : "-";
}

}  // namespace window_tests
