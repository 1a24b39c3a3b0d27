// The additional parameters dialog in this process: what it makes available
// for what the setup dialog holds, its two change boxes as one choice, and
// its OK's five checks in their order with their texts, or its seven keys.
#include "parameters_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modal_dialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "settings.h"
#include "setup_dialog.h"
#include "setup_fixture.h"

namespace {

using namespace saver_testing;

constexpr char kSetup[] = "quillomere saver setup";
constexpr char kParameters[] = "parameters";
constexpr char kSetupError[] = "Setup Error";

constexpr char kPauseText[] = "Please enter a number between 0 and 10 000 in the 'Pause Between Image Moves' edit box";
constexpr char kMinutesText[] = "Please enter a number between 1 and 60 in the 'Minutes' edit box";
constexpr char kStepText[] = "Please enter a number between 1 and 25 in the 'Image Step' edit box";
// The screen's size is part of the text, so a case must pair its refusal with its own width and
// height.
constexpr char kWidth640Text[] =
    "Please enter a number between 10 and the screen width which is 640 in the 'Maximum X' edit box";
constexpr char kWidth800Text[] =
    "Please enter a number between 10 and the screen width which is 800 in the 'Maximum X' edit box";
constexpr char kHeight480Text[] =
    "Please enter a number between 10 and the screen height which is 480 in the 'Maximum Y' edit box";

// What is typed into an edit, or (text null) a click on a box.
struct Entry {
    INT16 id;
    const char* text;
};

void Enter(HWND dialog, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        // An empty string is not null: {IDC_PAUSE_TIME, ""} empties the edit, while a null text
        // clicks the control.
        if (entry.text) {
            ReplaceText(dialog, entry.id, entry.text);
        } else {
            ClickControl(dialog, entry.id);
        }
    }
}

// The parameters dialog's rows as a sentence: whether the step row, the
// change boxes with their group and the minutes are enabled ("on", "off" or
// "mixed"), and which change box is checked.
std::string Availability(HWND d) {
    auto rows = [&](std::initializer_list<INT16> ids) {
        int on = 0;
        for (INT16 id : ids) on += IsEnabled(d, id) ? 1 : 0;
        // No expected text contains "mixed", so a row that is enabled only in part fails the
        // comparison instead of passing for either state.
        return on == 0 ? "off" : on == int(ids.size()) ? "on" : "mixed";
    };
    std::string checked = IsChecked(d, IDC_AFTER_ELAPSED_TIME) ? "elapsed" : "";
    // Both boxes checked would read "elapsed+each", so a break of the one-choice rule shows in the
    // result instead of being hidden by whichever box is asked first.
    if (IsChecked(d, IDC_EACH_INSTANCE)) checked += checked.empty() ? "each" : "+each";
    return std::string("step ") + rows({IDC_STEP_LABEL, IDC_STEP, IDC_PIXELS_LABEL}) + ", changes " +
           rows({IDC_AFTER_ELAPSED_TIME, IDC_EACH_INSTANCE, IDC_CHANGE_IMAGE_GROUP}) + ", minutes " +
           rows({IDC_MINUTES_LABEL, IDC_CHANGE_TIME}) + ", checked " + (checked.empty() ? "none" : checked);
}

// The dialog can be opened in two ways: directly, where the test calls LoadSettings first to fill
// the settings, or through the setup dialog, where the tests leave that step out. Both calls
// return when the dialog has ended, so the driver's steps must be queued beforehand.
class ParametersDialogTest : public SetupDialogsTest {
protected:
    INT16 RunParameters() {
        return driver_.Run([] { return RunModalDialog(HWND(), IDD_PARAMETERS, ParametersDialogProc); });
    }
    INT16 RunSetup() {
        return driver_.Run([] { return RunModalDialog(HWND(), IDD_SETUP, SCREENSAVERCONFIGUREDIALOG); });
    }
};

// One row for OkChecksTheNumbersInOrderOrWritesTheSevenKeys. Exactly one of refusal and written is
// set, and refusal decides which branch the test takes.
struct ParameterCase {
    const char* what;
    INT16 width, height;
    const char* stored;  // lines of the saver's section before the run
    std::vector<Entry> entered;
    const char* refusal;  // the message that OK shows; null when OK succeeds
    // Joined with semicolons. A key that was already stored keeps its place and new ones follow in
    // writing order, so storing "Step=7" first gives "Step=1;Pause Time=1;...". Untouched maximums
    // are two thirds of the screen, rounded down: 640 gives 426, 480 gives 320 and 800 gives 533.
    const char* written;  // the section's lines after OK succeeded
};

// Turns on changing images, without which the minutes edit is disabled. The cases that type
// minutes therefore start from it.
constexpr char kRotation[] = "IsMultipleFiles=1\n";

// With nothing stored: pause 1, minutes 12, "After Elapse Time", step 1, no
// stretching, the box two thirds of the screen.
const std::vector<ParameterCase> kParameterCases = {
    {"pause 0",
     640,
     480,
     "",
     {{IDC_PAUSE_TIME, "0"}},
     nullptr,
     "Pause Time=0;Change Time=12;Change Image=1;Step=1;SretchToMax=0;XMax=426;YMax=320"},
    {"pause 10000",
     640,
     480,
     "",
     {{IDC_PAUSE_TIME, "10000"}},
     nullptr,
     "Pause Time=10000;Change Time=12;Change Image=1;Step=1;SretchToMax=0;XMax=426;YMax=320"},
    {"pause 10001", 640, 480, "", {{IDC_PAUSE_TIME, "10001"}}, kPauseText, nullptr},
    {"pause empty", 640, 480, "", {{IDC_PAUSE_TIME, ""}}, kPauseText, nullptr},
    {"minutes 0", 640, 480, kRotation, {{IDC_CHANGE_TIME, "0"}}, kMinutesText, nullptr},
    {"minutes 1",
     640,
     480,
     kRotation,
     {{IDC_CHANGE_TIME, "1"}},
     nullptr,
     "IsMultipleFiles=1;Pause Time=1;Change Time=1;Change Image=1;Step=1;SretchToMax=0;XMax=426;YMax=320"},
    {"minutes 60",
     640,
     480,
     kRotation,
     {{IDC_CHANGE_TIME, "60"}},
     nullptr,
     "IsMultipleFiles=1;Pause Time=1;Change Time=60;Change Image=1;Step=1;SretchToMax=0;XMax=426;YMax=320"},
    {"minutes 61", 640, 480, kRotation, {{IDC_CHANGE_TIME, "61"}}, kMinutesText, nullptr},
    {"step 0", 640, 480, "", {{IDC_STEP, "0"}}, kStepText, nullptr},
    {"step 1",
     640,
     480,
     "Step=7\n",
     {{IDC_STEP, "1"}},
     nullptr,
     "Step=1;Pause Time=1;Change Time=12;Change Image=1;SretchToMax=0;XMax=426;YMax=320"},
    {"step 25",
     640,
     480,
     "",
     {{IDC_STEP, "25"}},
     nullptr,
     "Pause Time=1;Change Time=12;Change Image=1;Step=25;SretchToMax=0;XMax=426;YMax=320"},
    {"step 26", 640, 480, "", {{IDC_STEP, "26"}}, kStepText, nullptr},
    {"maximum x 640 of 640",
     640,
     480,
     "",
     {{IDC_MAXIMUM_X, "640"}},
     nullptr,
     "Pause Time=1;Change Time=12;Change Image=1;Step=1;SretchToMax=0;XMax=640;YMax=320"},
    {"maximum x 641 of 640", 640, 480, "", {{IDC_MAXIMUM_X, "641"}}, kWidth640Text, nullptr},
    {"maximum y 9", 640, 480, "", {{IDC_MAXIMUM_Y, "9"}}, kHeight480Text, nullptr},
    {"maximum x 801 of 800", 800, 600, "", {{IDC_MAXIMUM_X, "801"}}, kWidth800Text, nullptr},
    {"maximum y 600 of 600, stretched",
     800,
     600,
     "",
     {{IDC_MAXIMUM_Y, "600"}, {IDC_STRETCH_TO_MAX, nullptr}},
     nullptr,
     "Pause Time=1;Change Time=12;Change Image=1;Step=1;SretchToMax=1;XMax=533;YMax=600"},
    {"only the first bad field: the pause",
     640,
     480,
     kRotation,
     {{IDC_PAUSE_TIME, "10001"}, {IDC_CHANGE_TIME, "0"}, {IDC_STEP, "26"}, {IDC_MAXIMUM_X, "5"}},
     kPauseText,
     nullptr},
    {"only the first bad field: the minutes",
     640,
     480,
     kRotation,
     {{IDC_CHANGE_TIME, "0"}, {IDC_STEP, "26"}, {IDC_MAXIMUM_Y, "9"}},
     kMinutesText,
     nullptr},
    {"a stored step blocks OK under Random Positions", 640, 480, "Move Type=3\nStep=30\n", {}, kStepText, nullptr},
    {"stored minutes block OK with rotation off", 640, 480, "Change Time=0\n", {}, kMinutesText, nullptr},
    {"Change Image 3 with Parade is kept",
     640,
     480,
     "Move Type=4\nChange Image=3\n",
     {},
     nullptr,
     "Move Type=4;Change Image=3;Pause Time=1;Change Time=12;Step=1;SretchToMax=0;XMax=426;YMax=320"},
    {"Change Image 3 without Parade becomes 2",
     640,
     480,
     "Change Image=3\n",
     {},
     nullptr,
     "Change Image=2;Pause Time=1;Change Time=12;Step=1;SretchToMax=0;XMax=426;YMax=320"},
};

// The checks also cover fields that are disabled: a stored step of 30 blocks OK under Random
// Positions, and stored minutes of 0 block it with rotation off. The cases with several bad fields
// show the order, with the pause reported before the minutes and the minutes before the step and
// the maximums.
TEST_F(ParametersDialogTest, OkChecksTheNumbersInOrderOrWritesTheSevenKeys) {
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE(c.what);
        // The size must be set before the settings are loaded and the dialog opens, because the
        // default maximums and the upper limits come from it.
        UseScreen(c.width, c.height);
        StoreSettings(c.stored);
        const std::string before = SectionLines();
        LoadSettings();
        std::string refusal;
        // A fresh driver, so that steps left over from a failed case cannot run in the next one.
        driver_ = DialogDriver();
        driver_.Then(kParameters, [&](HWND d) {
            Enter(d, c.entered);
            PressKeys("RETURN");
        });
        // A refused OK leaves the dialog open behind the message box. The box has to be dismissed
        // first and then the dialog cancelled, or RunParameters would not return.
        if (c.refusal) {
            driver_.Then(kSetupError, [&](HWND box) {
                // Read before RETURN is pressed, since that closes the box.
                refusal = DescribeMessageBox(box);
                PressKeys("RETURN");
            });
            driver_.Then(kParameters, [](HWND) { PressKeys("ESCAPE"); });
        }
        INT16 result = RunParameters();
        if (c.refusal) {
            // 0 is the result of the Cancel that ends the refused run, while an accepted OK gives
            // 1.
            EXPECT_EQ(0, result);
            EXPECT_EQ(std::string("Setup Error|") + c.refusal + "|exclamation|parameters", refusal);
            EXPECT_EQ(before, SectionLines()) << "nothing is written";
        } else {
            EXPECT_EQ(1, result);
            EXPECT_EQ(c.written, SectionLines());
        }
    }
}

struct AvailabilityCase {
    const char* stored;
    // Clicks change what the setup dialog holds without saving it. The change-images box toggles,
    // so the same click turns rotation on from an empty section and off from kRotation.
    std::vector<INT16> setupClicks;  // in the setup dialog, before "Additional Parameters"
    const char* shown;
};

TEST_F(ParametersDialogTest, WhatTheSetupDialogHoldsDecidesWhatIsAvailable) {
    // Three rules show in the rows. The step row is off under Random Positions. The change boxes
    // follow rotation, and the minutes need rotation and "elapsed" together. A stored Change Image
    // of 3 checks neither box under Parade but counts as "each" otherwise, and choosing Parade in
    // the setup dialog is enough, without storing it.
    const AvailabilityCase cases[] = {
        {"", {}, "step on, changes off, minutes off, checked elapsed"},
        {kRotation, {}, "step on, changes on, minutes on, checked elapsed"},
        {"", {IDC_CHANGE_IMAGES}, "step on, changes on, minutes on, checked elapsed"},
        {kRotation, {IDC_CHANGE_IMAGES}, "step on, changes off, minutes off, checked elapsed"},
        {kRotation, {IDC_RANDOM_POSITIONS}, "step off, changes on, minutes on, checked elapsed"},
        {"IsMultipleFiles=1\nMove Type=3\n", {IDC_FLOAT}, "step on, changes on, minutes on, checked elapsed"},
        {"IsMultipleFiles=1\nChange Image=2\n", {}, "step on, changes on, minutes off, checked each"},
        {"IsMultipleFiles=1\nChange Image=3\nMove Type=4\n", {}, "step on, changes on, minutes off, checked none"},
        {"IsMultipleFiles=1\nChange Image=3\n", {}, "step on, changes on, minutes off, checked each"},
        {"IsMultipleFiles=1\nChange Image=3\n", {IDC_PARADE}, "step on, changes on, minutes off, checked none"},
    };
    for (const AvailabilityCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " with " + std::to_string(c.setupClicks.size()) + " clicks");
        StoreSettings(c.stored);
        std::string shown;
        bool focusOnOk = false;
        driver_ = DialogDriver();
        driver_.Then(kSetup, [&](HWND d) {
            // The clicks come before the additional parameters button because the availability is
            // read once, right after that dialog opens.
            for (INT16 id : c.setupClicks) ClickControl(d, id);
            ClickControl(d, IDC_ADDITIONAL_PARAMETERS);
        });
        driver_.Then(kParameters, [&](HWND d) {
            shown = Availability(d);
            // Noted while the dialog is open, as its controls are gone once RunSetup returns. The
            // flag starts as false, so a step that never ran fails the test too.
            focusOnOk = GetFocus() == GetDlgItem(d, IDOK);
            PressKeys("ESCAPE");
        });
        // Cancelling the inner dialog returns to the setup dialog, which needs its own ESCAPE
        // before RunSetup can return.
        driver_.Then(kSetup, [](HWND) { PressKeys("ESCAPE"); });
        RunSetup();
        EXPECT_EQ(c.shown, shown);
        EXPECT_TRUE(focusOnOk);
    }
}

TEST_F(ParametersDialogTest, TheChangeBoxesAreOneChoice) {
    StoreSettings(kRotation);
    LoadSettings();
    std::vector<std::string> shown;
    auto click = [&](INT16 id) {
        // The id is captured by value because the step runs later, inside RunParameters, when this
        // lambda's parameter no longer exists. The list is captured by reference so that the steps
        // can fill it.
        driver_.Then(kParameters, [&, id](HWND d) {
            // The state is noted before the click, so the first entry is the opening state and
            // each later one shows the effect of the click before it. Four clicks and the final
            // step give five entries.
            shown.push_back(Availability(d));
            ClickControl(d, id);
        });
    };
    // Each box is clicked twice because the second click must leave it checked: the boxes act as
    // radio buttons and cannot both end up empty.
    click(IDC_EACH_INSTANCE);
    click(IDC_EACH_INSTANCE);
    click(IDC_AFTER_ELAPSED_TIME);
    click(IDC_AFTER_ELAPSED_TIME);
    driver_.Then(kParameters, [&](HWND d) {
        shown.push_back(Availability(d));
        // Moves the choice back to "each" just before OK, so the stored Change Image=2 comes from
        // this click and not from the default of 1.
        ClickControl(d, IDC_EACH_INSTANCE);
        PressKeys("RETURN");
    });
    EXPECT_EQ(1, RunParameters());
    EXPECT_EQ((std::vector<std::string>{
                  "step on, changes on, minutes on, checked elapsed",
                  "step on, changes on, minutes off, checked each",
                  "step on, changes on, minutes off, checked each",
                  "step on, changes on, minutes on, checked elapsed",
                  "step on, changes on, minutes on, checked elapsed",
              }),
              shown);
    EXPECT_EQ("IsMultipleFiles=1;Pause Time=1;Change Time=12;Change Image=2;Step=1;SretchToMax=0;XMax=426;YMax=320",
              SectionLines());
}

// What a refused OK stored into the record stays there after Cancel, and the
// next opening shows it.
TEST_F(ParametersDialogTest, CancelAfterARefusedOkKeepsWhatWasTyped) {
    // Rotation is on so that the minutes edit is enabled and can be typed into.
    StoreSettings(kRotation);
    std::string reopened;
    driver_.Then(kSetup, [](HWND d) { ClickControl(d, IDC_ADDITIONAL_PARAMETERS); });
    driver_.Then(kParameters, [](HWND d) {
        ReplaceText(d, IDC_PAUSE_TIME, "500");
        // The pause of 500 is valid and passes its check, then the minutes of 0 are refused. OK
        // has by then put both into the record without writing either.
        ReplaceText(d, IDC_CHANGE_TIME, "0");
        PressKeys("RETURN");
    });
    driver_.Then(kSetupError, [](HWND) { PressKeys("RETURN"); });
    driver_.Then(kParameters, [](HWND) { PressKeys("ESCAPE"); });
    // The second opening belongs to the same setup session, so what it shows comes from the record
    // in memory.
    driver_.Then(kSetup, [](HWND d) { ClickControl(d, IDC_ADDITIONAL_PARAMETERS); });
    driver_.Then(kParameters, [&](HWND d) {
        reopened = ControlText(d, IDC_PAUSE_TIME) + " " + ControlText(d, IDC_CHANGE_TIME);
        PressKeys("ESCAPE");
    });
    driver_.Then(kSetup, [](HWND) { PressKeys("ESCAPE"); });
    RunSetup();
    EXPECT_EQ("500 0", reopened);
    // Neither Cancel writes anything, so the section still holds just the line stored at the
    // start.
    EXPECT_EQ("IsMultipleFiles=1", SectionLines());
}

}  // namespace
