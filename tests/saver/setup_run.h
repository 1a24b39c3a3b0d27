// Whole-program setup runs: qjpeg started as a user starts it, headless on
// the simulated clock, scripted with clicks on the controls' places, keys and
// typed text, and what its snapshots show of the dialogs' controls.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "picture.h"
#include "platform/types.h"
#include "saver_run.h"
#include "setup_fixture.h"

namespace saver_testing {

enum class Dialog { Setup, Parameters };

// Where the controls of the setup and parameters dialogs stand on the screen
// of a run (640 x 480, no owner), found by opening both dialogs in this
// process.
class SetupLayout {
public:
    // Opens the dialogs with `driver` (its run must not have begun).
    static SetupLayout Measure(DialogDriver& driver);
    RECT Of(Dialog dialog, INT16 id) const;

private:
    std::map<std::pair<Dialog, INT16>, RECT> rects_;
};

// A run's script built step by step, a quarter of a second apart from half
// a second on.
class SetupScript {
public:
    SetupScript(testing_support::SaverRun& run, const SetupLayout& layout) : run_(run), layout_(layout) {}

    SetupScript& Click(Dialog dialog, INT16 id);
    // Keys named as scripts name them, pressed in turn.
    SetupScript& Keys(const std::string& names);
    SetupScript& Type(const std::string& text);
    // A number edit's text replaced: a click into it, the caret to the end,
    // Backspace over every character, the new text.
    SetupScript& Replace(Dialog dialog, INT16 id, const std::string& text);
    SetupScript& Snapshot(const std::string& name);
    // Lets `seconds` of platform time pass before the next step.
    SetupScript& Wait(double seconds);

private:
    SetupScript& Action(const std::string& action);

    testing_support::SaverRun& run_;
    const SetupLayout& layout_;
    double at_ = 0.5;
};

// What a snapshot of a run shows of the dialogs' controls.
class DialogShot {
public:
    DialogShot(const testing_support::SaverRun& run, const SetupLayout& layout, const std::string& name);

    bool Checked(Dialog dialog, INT16 id) const;
    // The control's text is drawn grey: it is disabled.
    bool Greyed(Dialog dialog, INT16 id) const;
    // `text` drawn in the dialog font, black on white, inside the control.
    bool ShowsText(Dialog dialog, INT16 id, const std::string& text) const;
    // No ink inside the control's border.
    bool ShowsNoText(Dialog dialog, INT16 id) const;
    // `text` drawn in the system font (message boxes), anywhere.
    bool ShowsMessage(const std::string& text) const;
    // The setup dialog's boxes as a sentence: each box with "x" when checked
    // and "-" when not, "Set" with "grey" or "on".
    std::string SetupBoxes() const;

private:
    bool NoInkIn(int left, int top, int right, int bottom) const;

    testing_support::Picture picture_;
    const SetupLayout& layout_;
};

// Setup runs of the program, each with a Windows directory of its own, and
// the layout of the dialogs measured once.
class SetupProgramTest : public SetupDialogsTest {
protected:
    void SetUp() override {
        SetupDialogsTest::SetUp();
        static const SetupLayout layout = SetupLayout::Measure(driver_);
        layout_ = &layout;
    }

    SetupScript Script() { return SetupScript(run_, *layout_); }
    DialogShot Shot(const std::string& name) const { return DialogShot(run_, *layout_, name); }
    void Store(const std::string& text) { testing_support::WriteFile(run_.WindowsDir() + "/control.ini", text); }
    // Runs setup owned by the active window, as the desktop starts it.
    void RunSetup() { EXPECT_EQ(1, run_.Run("/c")) << run_.Log(); }

    testing_support::SaverRun run_;
    const SetupLayout* layout_ = nullptr;
};

}  // namespace saver_testing
