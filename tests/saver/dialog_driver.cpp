/*
 * Walks modal dialogs through scripted steps from inside their own message loops. Run sets a timer
 * and calls the body; each pulse, dispatched by whichever dialog loop is running, compares the
 * active window's caption with that of the next step and runs the step on a match. The input
 * helpers only queue, so a step cannot see the effect of its own input. One deadline covers the
 * whole run and turns an endless wait into a failed test.
 */
#include "dialog_driver.h"

#include <sstream>

#include "host/script.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/window.h"

namespace saver_testing {
namespace {

constexpr UINT kPulseMs = 100;
constexpr unsigned long long kLimitMs = 60000;
constexpr INT16 kMessageBoxTextId = -1;
constexpr INT16 kMessageBoxIconId = 20;
// More characters than the dialogs' number edits hold.
constexpr std::size_t kLongestEditText = 8;

// The timer callback gets no pointer to its driver, so Pulse finds it here. That allows one Run at
// a time.
DialogDriver* running = nullptr;

// The -2 becomes the modal dialog's result, which lets its caller return.
void EndActiveDialog() {
    HWND active = GetActiveWindow();
    if (active) EndDialog(active, -2);
}

}  // namespace

void DialogDriver::Then(std::string caption, Step step) { steps_.push_back({std::move(caption), std::move(step)}); }

INT16 DialogDriver::Run(const std::function<INT16()>& body) {
    running = this;
    next_ = 0;
    deadlineMs_ = platform::ClockMs() + kLimitMs;
    UINT pulse = SetTimer(HWND(), 0, kPulseMs, AsFarProc(&DialogDriver::Pulse));
    INT16 result = body();
    KillTimer(HWND(), pulse);
    running = nullptr;
    EXPECT_EQ(steps_.size(), next_) << "steps left when the dialogs closed; the next for \""
                                    << (next_ < steps_.size() ? steps_[next_].caption : "") << "\"";
    return result;
}

// The pulse comes only when the queue is empty: the input of the step before
// has been handled.
void DialogDriver::Pulse(HWND, UINT, UINT, DWORD) {
    if (running) running->RunNextStep();
}

void DialogDriver::RunNextStep() {
    HWND active = GetActiveWindow();
    // The last step's input may still be closing its dialog, so running out of steps is no failure
    // before the deadline.
    if (next_ >= steps_.size()) {
        if (platform::ClockMs() > deadlineMs_) {
            ADD_FAILURE() << "no step left for \"" << WindowText(active) << "\"";
            EndActiveDialog();
        }
        return;
    }
    const Entry& entry = steps_[next_];
    if (WindowText(active) != entry.caption) {
        if (platform::ClockMs() <= deadlineMs_) return;  // a window may still be on its way
        ADD_FAILURE() << "step " << next_ << " expected \"" << entry.caption << "\" active, found \""
                      << WindowText(active) << "\"";
        // next_ stays where it is, so later pulses fail the same way and end the remaining dialogs
        // one by one.
        EndActiveDialog();
        return;
    }
    // Counted before the call: a pulse that arrives in a loop run by the step itself must find the
    // next step, not this one again.
    ++next_;
    entry.step(active);
}

void PressKeys(const std::string& names) {
    std::istringstream words(names);
    std::string name;
    while (words >> name) {
        platform::host::ScriptAction action;
        ASSERT_TRUE(platform::host::ParseKeyName(name, &action.key)) << name;
        platform::host::PerformAction(action);
    }
}

void TypeText(std::string_view windows1252) { platform::InjectText(windows1252); }

void ClickControl(HWND dialog, INT16 id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    platform::InjectMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
}

// With "500" and the caret after the 5, two RIGHTs reach the end and six do nothing; three BACKs
// empty the edit and five do nothing.
void ReplaceText(HWND dialog, INT16 id, const std::string& text) {
    ClickControl(dialog, id);
    for (std::size_t i = 0; i < kLongestEditText; ++i) PressKeys("RIGHT");
    for (std::size_t i = 0; i < kLongestEditText; ++i) PressKeys("BACK");
    TypeText(text);
}

std::string WindowText(HWND hwnd) {
    char text[512] = "";
    if (hwnd) GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string ControlText(HWND dialog, INT16 id) { return WindowText(GetDlgItem(dialog, id)); }

bool IsChecked(HWND dialog, INT16 id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

bool IsEnabled(HWND dialog, INT16 id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

std::string DescribeMessageBox(HWND box) {
    HICON icon = HICON(WORD(SendDlgItemMessage(box, kMessageBoxIconId, STM_GETICON, 0, 0)));
    std::string iconName = "none";
    // Without the null test, a failed LoadIcon would match a box that has no icon.
    if (icon && icon == LoadIcon(HINSTANCE(), IDI_EXCLAMATION)) iconName = "exclamation";
    if (icon && icon == LoadIcon(HINSTANCE(), IDI_HAND)) iconName = "stop";
    return WindowText(box) + "|" + ControlText(box, kMessageBoxTextId) + "|" + iconName + "|" +
           WindowText(GetWindow(box, GW_OWNER));
}

}  // namespace saver_testing
