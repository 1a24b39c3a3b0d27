/*
 * Turns steps named by control into timed clicks, keys and snapshots, then judges the pictures by
 * pixel colour and text search. The rectangles measured in this process both aim the clicks and
 * locate controls in a snapshot, so they hold only while the run places its dialogs at the same
 * spots. Scripts hand their actions to the run at rising times; the run has to finish before a
 * DialogShot reads its snapshot.
 */
#include "setup_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "modal_dialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "screen_text.h"
#include "setup_dialog.h"

namespace saver_testing {
namespace {

constexpr char kSetupCaption[] = "quillomere saver setup";
constexpr char kParametersCaption[] = "parameters";
constexpr int kCheckBoxSide = 12;
constexpr int kCheckBoxTextLeft = kCheckBoxSide + 2;
constexpr int kButtonFaceInset = 3;
constexpr std::uint32_t kBlack = 0x000000;
// Replace sends this many RIGHT and BACK keys, so an edit holding more characters would keep part
// of its old text.
constexpr std::size_t kLongestEditText = 8;
constexpr double kStepSeconds = 0.25;

// The dialog font ("Helv" and "MS Sans Serif" 8 points) and the system font.
constexpr testing_support::TextFont kDialogFont{"Helv", -11, false, false};
constexpr testing_support::TextFont kSystemFont{"System", 16, true, false};

// Stores screen coordinates under dialog and id together, so the two dialogs may reuse an id;
// within one dialog a repeated id keeps the last control walked.
void Record(HWND dialog, Dialog which, std::map<std::pair<Dialog, INT16>, RECT>& rects) {
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(control, &r);
        rects[{which, GetDlgCtrlID(control)}] = r;
    }
}

POINT Centre(const RECT& r) { return {INT16((r.left + r.right) / 2), INT16((r.top + r.bottom) / 2)}; }

}  // namespace

SetupLayout SetupLayout::Measure(DialogDriver& driver) {
    SetupLayout layout;
    // The handlers are queued before Run opens the dialog, and each ends by causing the next step.
    // The setup caption is awaited twice: first to open the parameters, then to close setup once
    // ESCAPE has closed them.
    driver.Then(kSetupCaption, [&](HWND d) {
        Record(d, Dialog::Setup, layout.rects_);
        ClickControl(d, IDC_ADDITIONAL_PARAMETERS);
    });
    driver.Then(kParametersCaption, [&](HWND d) {
        Record(d, Dialog::Parameters, layout.rects_);
        PressKeys("ESCAPE");
    });
    driver.Then(kSetupCaption, [](HWND) { PressKeys("ESCAPE"); });
    driver.Run([] { return RunModalDialog(HWND(), IDD_SETUP, SCREENSAVERCONFIGUREDIALOG); });
    return layout;
}

RECT SetupLayout::Of(Dialog dialog, INT16 id) const {
    auto found = rects_.find({dialog, id});
    if (found == rects_.end()) {
        // The failure does not stop the test: the caller goes on with a zero rectangle, and a
        // click would land at 0 0.
        ADD_FAILURE() << "no control " << id;
        return {};
    }
    return found->second;
}

SetupScript& SetupScript::Action(const std::string& action) {
    run_.At(at_, action);
    at_ += kStepSeconds;
    return *this;
}

SetupScript& SetupScript::Click(Dialog dialog, INT16 id) {
    POINT at = Centre(layout_.Of(dialog, id));
    return Action("click " + std::to_string(at.x) + " " + std::to_string(at.y));
}

SetupScript& SetupScript::Keys(const std::string& names) {
    std::istringstream words(names);
    // Each name is a step of its own: "F1 ESCAPE" at the start of a script presses F1 at 0.5 and
    // ESCAPE at 0.75 seconds.
    for (std::string name; words >> name;) Action("key " + name);
    return *this;
}

SetupScript& SetupScript::Type(const std::string& text) { return Action("type " + text); }

SetupScript& SetupScript::Replace(Dialog dialog, INT16 id, const std::string& text) {
    Click(dialog, id);
    // The click may leave the caret anywhere in the text, and BACK erases only to its left. With a
    // new text the whole takes 18 steps, or 4.5 seconds.
    for (std::size_t i = 0; i < kLongestEditText; ++i) Keys("RIGHT");
    for (std::size_t i = 0; i < kLongestEditText; ++i) Keys("BACK");
    return text.empty() ? *this : Type(text);
}

SetupScript& SetupScript::Snapshot(const std::string& name) {
    run_.SnapshotAt(at_, name);
    at_ += kStepSeconds;
    return *this;
}

SetupScript& SetupScript::Wait(double seconds) {
    at_ += seconds;
    return *this;
}

DialogShot::DialogShot(const testing_support::SaverRun& run, const SetupLayout& layout, const std::string& name)
    : layout_(layout) {
    std::string error;
    if (!run.Snapshot(name, &picture_, &error)) ADD_FAILURE() << "snapshot " << name << ": " << error;
}

bool DialogShot::Checked(Dialog dialog, INT16 id) const {
    if (picture_.width == 0) return false;
    RECT r = layout_.Of(dialog, id);
    // The box is centred vertically: in a control 16 high with its top at 100 it starts at 102,
    // and the pixel tested lies at 106.
    const int boxTop = r.top + (r.bottom - r.top - kCheckBoxSide) / 2;
    // The cross runs corner to corner inside the box's frame.
    return picture_.at(r.left + 4, boxTop + 4) == kBlack;
}

// Only pure black counts as ink, so grey text passes. Right and bottom are exclusive, and without
// a picture the answer is false.
bool DialogShot::NoInkIn(int left, int top, int right, int bottom) const {
    if (picture_.width == 0) return false;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (picture_.at(x, y) == kBlack) return false;
        }
    }
    return true;
}

bool DialogShot::Greyed(Dialog dialog, INT16 id) const {
    RECT r = layout_.Of(dialog, id);
    // A box's own black cross must not count as ink, so its scan starts at the text: with left at
    // 50 that is 64, against 53 for a push button.
    const bool isBox = dialog == Dialog::Setup ? id != IDC_SET_PASSWORD && id != IDC_CHOOSE_IMAGE && id > IDCANCEL
                                               : id == IDC_AFTER_ELAPSED_TIME || id == IDC_EACH_INSTANCE;
    const int left = isBox ? r.left + kCheckBoxTextLeft : r.left + kButtonFaceInset;
    return NoInkIn(left, r.top + kButtonFaceInset, r.right - kButtonFaceInset, r.bottom - kButtonFaceInset);
}

bool DialogShot::ShowsNoText(Dialog dialog, INT16 id) const {
    RECT r = layout_.Of(dialog, id);
    return NoInkIn(r.left + kButtonFaceInset, r.top + kButtonFaceInset, r.right - kButtonFaceInset,
                   r.bottom - kButtonFaceInset);
}

bool DialogShot::ShowsText(Dialog dialog, INT16 id, const std::string& text) const {
    if (picture_.width == 0) return false;
    RECT r = layout_.Of(dialog, id);
    testing_support::Picture inside;
    inside.width = r.right - r.left;
    inside.height = r.bottom - r.top;
    // Copying just the control's area, row by row as the picture is indexed, keeps the same text
    // elsewhere on the screen from matching.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) inside.xrgb.push_back(picture_.at(x, y));
    }
    return testing_support::FindText(inside, text, kDialogFont, RGB(0, 0, 0), RGB(255, 255, 255)).has_value();
}

bool DialogShot::ShowsMessage(const std::string& text) const {
    return testing_support::FindText(picture_, text, kSystemFont, RGB(0, 0, 0), RGB(255, 255, 255)).has_value();
}

// Tests compare this sentence whole, so its order and wording matter. Without a picture each box
// reads "-" and set reads "on".
std::string DialogShot::SetupBoxes() const {
    auto box = [&](const char* name, INT16 id) {
        return std::string(name) + (Checked(Dialog::Setup, id) ? " x" : " -");
    };
    return box("rotation", IDC_CHANGE_IMAGES) + ", " + box("float", IDC_FLOAT) + ", " +
           box("random", IDC_RANDOM_POSITIONS) + ", " + box("parade", IDC_PARADE) + ", " +
           box("enabled", IDC_PASSWORD_ENABLED) + ", set " + (Greyed(Dialog::Setup, IDC_SET_PASSWORD) ? "grey" : "on") +
           ", " + box("splits", IDC_SCREEN_SPLITS) + ", " + box("progressive", IDC_PROGRESSIVE_LOADS);
}

}  // namespace saver_testing
