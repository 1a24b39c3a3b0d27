// Drives the program's modal dialogs in this process as a user would: each
// step runs when the dialogs have nothing left to do (the queued input of the
// step before has been handled), checks which window is active by its
// caption, may look at it and queues the next input (clicks on a control's
// place, keys, typed text). A run whose steps ran out while a dialog is still
// open ends that dialog after a minute of platform time and fails.
//   DialogDriver driver;
//   driver.Then("parameters", [](HWND d) { ReplaceText(d, 1015, "500"); PressKeys("RETURN"); });
//   driver.Then("Setup Error", [&](HWND box) { seen = DescribeMessageBox(box); PressKeys("RETURN"); });
//   INT16 result = driver.Run([] { return RunModalDialog(HWND(), 102, ParametersDialogProc); });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace saver_testing {

class DialogDriver {
public:
    using Step = std::function<void(HWND active)>;

    // The next step, for the window captioned `caption` (the whole caption).
    void Then(std::string caption, Step step);
    // Runs `body` (which opens the first dialog) with the steps; its result.
    INT16 Run(const std::function<INT16()>& body);

private:
    struct Entry {
        std::string caption;
        Step step;
    };
    static void Pulse(HWND, UINT, UINT, DWORD);
    void RunNextStep();

    std::vector<Entry> steps_;
    std::size_t next_ = 0;
    unsigned long long deadlineMs_ = 0;
};

// Input for a step, queued as a keyboard and a mouse give it.
// Keys named as scripts name them ("TAB SHIFT+TAB ALT+S RETURN"), in turn.
void PressKeys(const std::string& names);
void TypeText(std::string_view windows1252);
// A click of the left button at the centre of control `id` of `dialog`.
void ClickControl(HWND dialog, INT16 id);
// Replaces the text of a number edit as a user does: a click into it, the
// caret to the end, Backspace over every character, then the new text.
void ReplaceText(HWND dialog, INT16 id, const std::string& text);

// What a control or a window shows.
std::string WindowText(HWND hwnd);
std::string ControlText(HWND dialog, INT16 id);
bool IsChecked(HWND dialog, INT16 id);
bool IsEnabled(HWND dialog, INT16 id);

// A message box as the user sees it: "caption|text|icon|owner caption",
// icon one of "exclamation", "stop", "none".
std::string DescribeMessageBox(HWND box);

}  // namespace saver_testing
