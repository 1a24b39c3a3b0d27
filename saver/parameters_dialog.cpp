/*
 * Edits the timing, step and box limits directly in the shared SaverSettings record. WM_INITDIALOG
 * fills the controls from the record and takes the screen size that later bounds the box. A click
 * on a change box updates the record at once, while the numbers and the stretch box are read only
 * at OK. OK runs ReadNumbers and then WriteParameterKeys, and closes with 1 only when both
 * succeed; otherwise a message appears and the dialog stays open. Cancel closes with 0 and leaves
 * the record as it then stands.
 */
#include "parameters_dialog.h"

#include "dialog_help.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "res/resource_ids.h"
#include "settings.h"
#include "setup_error.h"
#include "string_buffers.h"

namespace {

constexpr WORD kLongestPause = 10000;
constexpr WORD kFewestMinutes = 1;
constexpr WORD kMostMinutes = 60;
constexpr INT16 kSmallestStep = 1;
constexpr INT16 kLargestStep = 25;
constexpr INT16 kSmallestBoxSide = 10;

constexpr char kPauseText[] = "Please enter a number between 0 and 10 000 in the 'Pause Between Image Moves' edit box";
constexpr char kMinutesText[] = "Please enter a number between 1 and 60 in the 'Minutes' edit box";
constexpr char kStepText[] = "Please enter a number between 1 and 25 in the 'Image Step' edit box";
constexpr char kMaximumXFormat[] =
    "Please enter a number between 10 and the screen width which is %i in the 'Maximum X' edit box";
constexpr char kMaximumYFormat[] =
    "Please enter a number between 10 and the screen height which is %i in the 'Maximum Y' edit box";
// The longer format has 94 characters including its "%i"; the widest INT16, six characters, makes
// that 98, and 99 with the zero.
constexpr std::size_t kBoxSideTextSize = 120;

// The screen's size when the dialog opened; it bounds the picture box.
INT16 ScreenWidth;
INT16 ScreenHeight;

void Enable(HWND dialog, INT16 id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled); }

void ShowCheck(HWND dialog, INT16 id, bool checked) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The two change boxes as one choice, and the minutes only where they count.
void ShowChangeImage(HWND dialog) {
    const INT16 change = SaverSettings.changeImage;
    ShowCheck(dialog, IDC_AFTER_ELAPSED_TIME, change == kChangeAfterElapsedTime);
    ShowCheck(dialog, IDC_EACH_INSTANCE, change == kChangeEachInstance);
    // Only these two choices turn the minutes off; any other value of the record leaves them
    // enabled.
    const bool minutesCount = change != kChangeEachInstance && change != kChangeNeither;
    Enable(dialog, IDC_MINUTES_LABEL, minutesCount);
    Enable(dialog, IDC_CHANGE_TIME, minutesCount);
}

// Without rotation nothing of the image changes applies.
void DisableImageChanges(HWND dialog) {
    for (INT16 id :
         {IDC_MINUTES_LABEL, IDC_AFTER_ELAPSED_TIME, IDC_EACH_INSTANCE, IDC_CHANGE_TIME, IDC_CHANGE_IMAGE_GROUP}) {
        Enable(dialog, id, false);
    }
}

BOOL Initialise(HWND dialog) {
    // The variable SaverSettings hides the type of the same name, so the type has to be written
    // with `struct`.
    struct SaverSettings& s = SaverSettings;
    ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (s.moveType == kMoveRandomPositions) {
        for (INT16 id : {IDC_STEP_LABEL, IDC_STEP, IDC_PIXELS_LABEL}) Enable(dialog, id, false);
    }
    SetDlgItemInt(dialog, IDC_PAUSE_TIME, s.pauseTime, FALSE);
    SetDlgItemInt(dialog, IDC_CHANGE_TIME, s.changeTime, FALSE);
    SetDlgItemInt(dialog, IDC_STEP, UINT(s.step), FALSE);
    SetDlgItemInt(dialog, IDC_MAXIMUM_X, UINT(s.xMax), FALSE);
    SetDlgItemInt(dialog, IDC_MAXIMUM_Y, UINT(s.yMax), FALSE);
    // "Neither" only goes with Parade; otherwise it shows as once per run.
    if (s.changeImage == kChangeNeither && s.moveType != kMoveParade) s.changeImage = kChangeEachInstance;
    // Has to follow the correction above, or both boxes would show clear for a value that has just
    // been replaced.
    ShowChangeImage(dialog);
    ShowCheck(dialog, IDC_STRETCH_TO_MAX, s.stretchToMax != 0);
    // Comes after ShowChangeImage, which may enable the minutes again and would undo this.
    if (s.isMultipleFiles == 0) DisableImageChanges(dialog);
    return TRUE;  // the focus goes to OK
}

// The constant false lets a check report its error and fail in one return statement.
bool Refuse(HWND dialog, LPCSTR text) {
    ShowSetupError(dialog, text);
    return false;
}

bool RefuseBoxSide(HWND dialog, LPCSTR format, INT16 screenSide) {
    char text[kBoxSideTextSize];
    wsprintf(text, format, screenSide);
    return Refuse(dialog, text);
}

// Each number goes into the record as it is read, before its check; the
// first refused one is reported and the rest are left as they were.
bool ReadNumbers(HWND dialog) {
    struct SaverSettings& s = SaverSettings;
    BOOL valid = FALSE;
    s.stretchToMax = INT16(IsDlgButtonChecked(dialog, IDC_STRETCH_TO_MAX));
    s.pauseTime = WORD(GetDlgItemInt(dialog, IDC_PAUSE_TIME, &valid, FALSE));
    // `valid` tells a typed 0, which is allowed, from text that is no number. The value is
    // unsigned, so only the upper limit needs a test.
    if (!valid || s.pauseTime > kLongestPause) return Refuse(dialog, kPauseText);
    s.changeTime = WORD(GetDlgItemInt(dialog, IDC_CHANGE_TIME, &valid, FALSE));
    // The minutes and the step are read and checked even while their edits are disabled, so the
    // text in them must still be a number in range.
    if (!valid || s.changeTime < kFewestMinutes || s.changeTime > kMostMinutes) return Refuse(dialog, kMinutesText);
    s.step = INT16(GetDlgItemInt(dialog, IDC_STEP, &valid, FALSE));
    if (!valid || s.step < kSmallestStep || s.step > kLargestStep) return Refuse(dialog, kStepText);
    s.xMax = INT16(GetDlgItemInt(dialog, IDC_MAXIMUM_X, &valid, FALSE));
    // The lower limit also catches numbers that turn negative in the cast: 40000 becomes -25536
    // and is refused.
    if (!valid || s.xMax < kSmallestBoxSide || s.xMax > ScreenWidth)
        return RefuseBoxSide(dialog, kMaximumXFormat, ScreenWidth);
    s.yMax = INT16(GetDlgItemInt(dialog, IDC_MAXIMUM_Y, &valid, FALSE));
    if (!valid || s.yMax < kSmallestBoxSide || s.yMax > ScreenHeight)
        return RefuseBoxSide(dialog, kMaximumYFormat, ScreenHeight);
    return true;
}

// The seven keys of this dialog, in their order; FALSE at the first that
// could not be written.
BOOL WriteParameterKeys() {
    const struct SaverSettings& s = SaverSettings;
    // The chain stops at the first failure, and the keys before it are already written. The dialog
    // then stays open, so another OK writes them all again from the start.
    return WriteSetting(SettingsSection, kPauseTimeKey, s.pauseTime) &&
           WriteSetting(SettingsSection, kChangeTimeKey, s.changeTime) &&
           WriteSetting(SettingsSection, kChangeImageKey, s.changeImage) &&
           WriteSetting(SettingsSection, kStepKey, s.step) &&
           WriteSetting(SettingsSection, kStretchToMaxKey, s.stretchToMax) &&
           WriteSetting(SettingsSection, kXMaxKey, s.xMax) && WriteSetting(SettingsSection, kYMaxKey, s.yMax);
}

void Confirm(HWND dialog) {
    if (!ReadNumbers(dialog)) return;
    if (!WriteParameterKeys()) {
        ShowSettingsNotSaved(dialog);
        return;
    }
    EndDialog(dialog, 1);
}

// The boxes are redrawn from the record, so one click sets its own box and clears the other, and a
// click on the chosen box leaves it set.
void ChooseChangeImage(HWND dialog, INT16 changeImage) {
    SaverSettings.changeImage = changeImage;
    ShowChangeImage(dialog);
}

void Command(HWND dialog, INT16 id) {
    switch (id) {
        case IDOK:
            Confirm(dialog);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        case IDC_AFTER_ELAPSED_TIME:
            ChooseChangeImage(dialog, kChangeAfterElapsedTime);
            break;
        case IDC_EACH_INSTANCE:
            ChooseChangeImage(dialog, kChangeEachInstance);
            break;
        default:
            break;  // "Stretch to max" checks itself and is read at OK
    }
}

}  // namespace

BOOL ParametersDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return Initialise(dialog);
        case WM_COMMAND:
            // The cast keeps the low 16 bits, the control's id. The kind of notification is not
            // looked at, so messages from the edits end in the default case.
            Command(dialog, INT16(wParam));
            return TRUE;
        default:
            break;
    }
    // Help is recognised by a function, not by a constant that could be a case label, so it is
    // tested after the switch.
    if (!IsHelpMessage(msg)) return FALSE;
    ShowDialogHelp(dialog, kHelpContextParameters);
    return TRUE;
}
