// A fresh window manager per test on the simulated clock, dialog templates
// of a test module, a dialog procedure that logs what reaches it and lets a
// test answer any message, and keys queued as a keyboard gives them.
//   On(WM_INITDIALOG, [](HWND d, WPARAM, LPARAM) { EndDialog(d, 7); return TRUE; });
//   EXPECT_EQ(7, Run(kDialog));
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "message_names.h"
#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/resource.h"
#include "temp_dir.h"

namespace dialog_tests {

// What the test procedure answers for a message: a result, or nothing for FALSE.
using Answer = std::function<std::optional<BOOL>(HWND dialog, WPARAM, LPARAM)>;

// The result of a dialog that the watchdog had to end.
inline constexpr INT16 kWatchdogResult = -2;

class DialogTest : public ::testing::Test {
public:
    // The newest dialog of the test procedure that is still open.
    static HWND Current();

protected:
    void SetUp() override;
    void TearDown() override;

    // The screen for the test (made afresh).
    void UseScreen(int width, int height, int depth);

    // Registers a template under `id` of the test module.
    static void AddTemplate(UINT id, const DialogTemplate& dialog);
    static HINSTANCE Module() { return platform::ProgramInstance(); }

    // `answer` sees `message` first in every dialog of the test procedure.
    static void On(UINT message, Answer answer);
    // Only these messages are logged (all when empty); the log starts afresh.
    static void Watch(std::set<UINT> messages);
    // "caption:WM_NAME" entries (the caption's first word) joined by blanks.
    static std::string Log();

    // Runs dialog `id` with the test procedure. A watchdog ends a dialog
    // still open after a minute of platform time with kWatchdogResult.
    static INT16 Run(UINT id, HWND owner = HWND(), LPARAM param = 0);

    // Keys, queued as a keyboard gives them: a press and a release, with a
    // modifier held around it when given.
    static void Press(WORD vk, BYTE character = 0);
    static void PressWith(WORD modifier, WORD vk, BYTE character = 0);
    static void Type(std::string_view text) { platform::InjectText(text); }
    // Keys named as scripts name them ("TAB SHIFT+TAB ALT+S RETURN"), pressed in turn.
    static void PressKeys(const std::string& names);
    // A click of the left button at a point of a window's client area.
    static void Click(HWND hwnd, INT16 x, INT16 y);
    // The centre of a control of the current dialog, in screen coordinates.
    static POINT CentreOf(HWND control);

    static BOOL TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

    testing_support::TempDir windowsDir;
};

// A template's text of a control, for the log and for assertions.
std::string TextOf(HWND hwnd);

}  // namespace dialog_tests
