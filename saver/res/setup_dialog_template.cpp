// Dialog 2003, the setup dialog. The order of the items is the tab order.
#include <iterator>

#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

constexpr DWORD kItem = WS_VISIBLE;
// Added to every control the user can reach with the Tab key.
constexpr DWORD kTab = kItem | WS_TABSTOP;
constexpr DWORD kCheckBox = kTab | BS_AUTOCHECKBOX;
// Without WS_TABSTOP, as a frame takes no input.
constexpr DWORD kGroupBox = kItem | BS_GROUPBOX;

// The two rows of "Other" are apart in this table, yet Tab goes straight from "Screen Splits" to
// "Progressive Loads", since the group boxes and the logo frame between them are not tab stops. OK
// alone has WS_GROUP, so all the controls form one group. The image name is read-only: its text
// can be selected and copied, but only the program changes it. Positions are dialog units, while
// the logo drawn into the white frame is measured in pixels.
constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "&OK", IDOK, 184, 7, 40, 16, kTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 184, 27, 40, 16, kTab | BS_PUSHBUTTON},
    {"EDIT", "", IDC_IMAGE_NAME, 9, 56, 82, 12, kTab | WS_BORDER | ES_READONLY},
    {"BUTTON", "&Image", IDC_CHOOSE_IMAGE, 94, 56, 45, 12, kTab | BS_PUSHBUTTON},
    {"BUTTON", "Change Images Automaticall&y", IDC_CHANGE_IMAGES, 9, 72, 129, 10, kCheckBox},
    {"BUTTON", "&Float", IDC_FLOAT, 9, 113, 48, 10, kCheckBox},
    {"BUTTON", "&Random Positions", IDC_RANDOM_POSITIONS, 9, 125, 70, 10, kCheckBox},
    {"BUTTON", "P&arade", IDC_PARADE, 93, 126, 43, 10, kCheckBox},
    {"BUTTON", "A&dditional Parameters", IDC_ADDITIONAL_PARAMETERS, 62, 110, 77, 13, kTab | BS_PUSHBUTTON},
    {"BUTTON", "&Enabled", IDC_PASSWORD_ENABLED, 156, 82, 39, 10, kCheckBox},
    {"BUTTON", "&Set", IDC_SET_PASSWORD, 199, 79, 25, 14, kTab | BS_PUSHBUTTON},
    {"BUTTON", "&Screen Splits", IDC_SCREEN_SPLITS, 156, 112, 66, 9, kCheckBox},
    {"BUTTON", "Current Image", IDC_UNNAMED, 4, 43, 140, 43, kGroupBox},
    {"BUTTON", "Image Movement", IDC_UNNAMED, 4, 101, 140, 36, kGroupBox},
    {"BUTTON", "Password Options", IDC_UNNAMED, 151, 67, 80, 30, kGroupBox},
    {"BUTTON", "Other", IDC_UNNAMED, 151, 102, 77, 32, kGroupBox},
    {"STATIC", "", IDC_LOGO_FRAME, 4, 5, 172, 26, kItem | SS_WHITEFRAME},
    {"BUTTON", "Progressive &Loads", IDC_PROGRESSIVE_LOADS, 156, 123, 68, 9, kCheckBox},
};

}  // namespace

// Unlike the other templates, this one has WS_VISIBLE, so the dialog does not depend on its
// procedure to show it. The item count comes from the array and follows any row added or removed.
const DialogTemplate SetupDialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                         21,
                                         43,
                                         231,
                                         142,
                                         "quillomere saver setup",
                                         "Helv",
                                         8,
                                         kItems,
                                         std::size(kItems)};
