/*
 * Runs modal dialogs for the tests and records what reaches them. A test registers templates and
 * answers and usually queues its input before it calls Run, whose modal loop then delivers
 * everything to TestDialogProc, which logs the watched messages and passes each message to its
 * answer. These parts meet in one static FixtureState, because the dialog procedure and the timer
 * callback are plain functions with no test object to reach. SetUp and TearDown both replace that
 * state, so answers and log entries do not leak between tests.
 */
#include "dialog_fixture.h"

#include <map>
#include <sstream>
#include <vector>

#include "host/script.h"
#include "platform/host_screen.h"
#include "platform/system.h"

namespace dialog_tests {
namespace {

struct FixtureState {
    std::map<UINT, Answer> answers;
    std::set<UINT> watched;
    std::vector<std::string> entries;
    std::vector<HWND> open;  // dialogs of the test procedure, newest last
    std::map<UINT, const DialogTemplate*> templates;
};

FixtureState& State() {
    static FixtureState state;
    return state;
}

constexpr UINT kWatchdogMs = 60000;

void Watchdog(HWND, UINT, UINT, DWORD) {
    // Nested dialogs are all ended, because one left open would keep its own modal loop, and so
    // Run, from returning.
    for (HWND dialog : State().open) EndDialog(dialog, kWatchdogResult);
}

// The caption's first word; the WM_GETTEXT that reading it sends is not logged.
bool tagging = false;

std::string Tag(HWND dialog) {
    // Reading the caption sends WM_GETTEXT back into TestDialogProc. Without the flag, logging
    // that message would call Tag again, without end.
    tagging = true;
    std::string caption = TextOf(dialog);
    tagging = false;
    return caption.substr(0, caption.find(' '));
}

void Forget(HWND dialog) {
    std::vector<HWND>& open = State().open;
    std::erase(open, dialog);
}

}  // namespace

std::string TextOf(HWND hwnd) {
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

void DialogTest::SetUp() {
    platform::ResetWindowManager();
    platform::HostOptions options;
    options.simulatedClock = true;
    options.windowsDir = windowsDir.path();
    platform::SetOptions(options);
    platform::ResetClock();
    platform::ResetScreen();
    State() = FixtureState{};
}

void DialogTest::TearDown() {
    platform::ResetWindowManager();
    State() = FixtureState{};
}

void DialogTest::UseScreen(int width, int height, int depth) {
    // Starting from the current options keeps the simulated clock and the Windows directory that
    // SetUp chose.
    platform::HostOptions options = platform::Options();
    options.screenWidth = INT16(width);
    options.screenHeight = INT16(height);
    options.screenDepth = depth;
    platform::SetOptions(options);
    platform::ResetScreen();
}

void DialogTest::AddTemplate(UINT id, const DialogTemplate& dialog) {
    platform::RegisterResource(Module(), platform::ResourceType::Dialog, id, &dialog);
}

void DialogTest::On(UINT message, Answer answer) { State().answers[message] = std::move(answer); }

void DialogTest::Watch(std::set<UINT> messages) {
    State().watched = std::move(messages);
    State().entries.clear();
}

std::string DialogTest::Log() {
    std::string out;
    for (const std::string& e : State().entries) out += (out.empty() ? "" : " ") + e;
    // Reading empties the log, so the next call returns only what came since.
    State().entries.clear();
    return out;
}

BOOL DialogTest::TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (tagging) return FALSE;
    FixtureState& s = State();
    // Noted before the answer runs, so Current() already finds the dialog inside a WM_INITDIALOG
    // answer.
    if (msg == WM_INITDIALOG) s.open.push_back(dialog);
    if (msg == WM_NCDESTROY) Forget(dialog);
    if (s.watched.empty() || s.watched.count(msg))
        s.entries.push_back(Tag(dialog) + ":" + testing_support::MessageName(msg));
    auto found = s.answers.find(msg);
    if (found == s.answers.end()) return FALSE;
    Answer answer = found->second;  // the answer may replace itself
    return answer(dialog, wParam, lParam).value_or(FALSE);
}

INT16 DialogTest::Run(UINT id, HWND owner, LPARAM param) {
    // A timer without a window gets its id from the system, so the returned id is the one to kill.
    UINT watchdog = SetTimer(HWND(), 0, kWatchdogMs, AsFarProc(Watchdog));
    INT16 result = DialogBoxParam(Module(), MAKEINTRESOURCE(WORD(id)), owner, TestDialogProc, param);
    KillTimer(HWND(), watchdog);
    return result;
}

HWND DialogTest::Current() { return State().open.empty() ? HWND() : State().open.back(); }

void DialogTest::Press(WORD vk, BYTE character) {
    platform::InjectKey(vk, true, character);
    platform::InjectKey(vk, false, character);
}

void DialogTest::PressWith(WORD modifier, WORD vk, BYTE character) {
    platform::InjectKey(modifier, true);
    Press(vk, character);
    platform::InjectKey(modifier, false);
}

void DialogTest::PressKeys(const std::string& names) {
    std::istringstream words(names);
    std::string name;
    while (words >> name) {
        platform::host::ScriptAction action;
        // A failed assertion leaves only PressKeys; the calling test goes on with the keys queued
        // so far.
        ASSERT_TRUE(platform::host::ParseKeyName(name, &action.key)) << name;
        platform::host::PerformAction(action);
    }
}

void DialogTest::Click(HWND hwnd, INT16 x, INT16 y) {
    POINT at{x, y};
    // Mouse input is injected in screen coordinates.
    ClientToScreen(hwnd, &at);
    platform::InjectMouseMove(at.x, at.y);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
}

POINT DialogTest::CentreOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    return {INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)};
}

}  // namespace dialog_tests
