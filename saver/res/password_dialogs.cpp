// Dialog templates of the password lock (2001 the prompt, 2002 the
// incorrect-password box) and of the change-password dialog (2000).
#include <cstddef>

#include "password_dialog_ids.h"
#include "platform/dialog.h"
#include "platform/resource.h"

namespace {

// WS_GROUP starts a new group at each label, and the group runs on to the next item that has the
// style. Arrow keys move only within a group.
constexpr DWORD kLabel = WS_VISIBLE | WS_GROUP | SS_LEFT;
// A static control of this style takes its size from its icon, which is why the items below give 0
// x 0. The picture arrives at run time through STM_SETICON in ShowSystemIcon.
constexpr DWORD kIcon = WS_VISIBLE | SS_ICON;
// Password style, a border, no automatic horizontal scrolling: an edit takes
// only what fits its width.
constexpr DWORD kPasswordEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_PASSWORD;
// Enter presses this button even while the focus is in an edit, so each dialog here has just one.
constexpr DWORD kDefaultButton = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Shared by texts that need no lookup by number, so it may repeat within a dialog.
constexpr INT16 kNoId = -1;

// All three: a popup with caption, system menu and modal frame, not visible
// until it shows itself, in "MS Sans Serif" 8.
template <std::size_t N>
constexpr DialogTemplate Framed(INT16 x, INT16 y, INT16 cx, INT16 cy, const char* caption,
                                const DialogItemTemplate (&items)[N]) {
    // N is deduced from the array, so the item count follows when a row is added: kInvalidItems
    // gives 3. Leaving out WS_VISIBLE lets InitPrompt centre the prompt before showing it, so it
    // does not jump across the screen.
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, x, y, cx, cy, caption, "MS Sans Serif", 8, items, N};
}

// The edit must stay ahead of both buttons: it is the first tab stop, and InitPrompt relies on
// that for the initial focus.
const DialogItemTemplate kPromptItems[] = {
    {"STATIC",
     "The quillomere screen saver is password protected.  You must type in the screen saver password to turn off "
     "the screen saver.",
     kNoId, 31, 3, 140, 40, kLabel},
    {"STATIC", "Password:", IDC_PROMPT_LABEL, 31, 45, 40, 14, kLabel},
    {"EDIT", "", IDC_PROMPT_EDIT, 71, 45, 80, 14, kPasswordEdit},
    {"BUTTON", "OK", IDOK, 31, 66, 40, 14, kDefaultButton},
    {"BUTTON", "Cancel", IDCANCEL, 111, 66, 40, 14, kButton},
    {"STATIC", "", IDC_LOCK_ICON, 3, 3, 0, 0, kIcon},
};

// Only the size lasts: InitPrompt replaces the caption with SaverCaption and moves the prompt from
// 250, 175 to the centre of the screen.
const DialogTemplate kPrompt = Framed(250, 175, 170, 96, "<name of screensaver>", kPromptItems);

// There is no Cancel button, but Escape still closes the box, because DLGINVALIDPASSWORD ends it
// on any WM_COMMAND.
const DialogItemTemplate kInvalidItems[] = {
    {"STATIC", "", IDC_LOCK_ICON, 3, 3, 0, 0, kIcon},
    {"STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.", kNoId, 40, 3, 130, 40, kLabel},
    {"BUTTON", "OK", IDOK, 70, 50, 40, 14, kDefaultButton},
};

// InitInvalidBox replaces this caption too, but does not move the box, so the position given here
// counts.
const DialogTemplate kInvalid = Framed(8, 16, 174, 79, "<name of screen saver>", kInvalidItems);

// Each label stands directly before its edit because a label's underlined letter passes the focus
// to the next control: Alt+N leads to the new password.
const DialogItemTemplate kChangeItems[] = {
    {"STATIC", "&Old Password:", IDC_OLD_LABEL, 4, 3, 80, 14, kLabel},
    {"EDIT", "", IDC_OLD_EDIT, 84, 3, 80, 14, kPasswordEdit},
    {"STATIC", "&New Password:", IDC_NEW_LABEL, 4, 21, 80, 14, kLabel},
    {"EDIT", "", IDC_NEW_EDIT, 84, 21, 80, 14, kPasswordEdit},
    {"STATIC", "&Retype New Password:", IDC_RETYPE_LABEL, 4, 39, 80, 14, kLabel},
    {"EDIT", "", IDC_RETYPE_EDIT, 84, 39, 80, 14, kPasswordEdit},
    {"BUTTON", "OK", IDOK, 37, 60, 40, 14, kDefaultButton},
    {"BUTTON", "Cancel", IDCANCEL, 96, 60, 40, 14, kButton},
};

const DialogTemplate kChange = Framed(8, 16, 174, 79, "Change Password", kChangeItems);

}  // namespace

void RegisterPasswordDialogs() {
    HINSTANCE program = platform::ProgramInstance();
    // CheckPasswordToEnd asks for the prompt by this same number and ShowInvalidBox for the next
    // one, so registration has to come before either runs.
    platform::RegisterResource(program, platform::ResourceType::Dialog, IDD_GET_PASSWORD, &kPrompt);
    platform::RegisterResource(program, platform::ResourceType::Dialog, IDD_INVALID_PASSWORD, &kInvalid);
    platform::RegisterResource(program, platform::ResourceType::Dialog, IDD_CHANGE_PASSWORD, &kChange);
}
